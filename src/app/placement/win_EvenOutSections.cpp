/*
 * Collects what is needed to even out sections: the fields to balance, house and team matching,
 * and the sections students may move between. Setup fills both lists, and Options reads the
 * checked rows back in list order. Section rows carry an index into m_sections, so the rows and
 * that vector must be rebuilt together. An optional explainer turns the current options into lines
 * of text shown under the lists. Ask runs these steps in order and returns the options only if
 * Proceed was accepted.
 */
#include "win_EvenOutSections.h"

#include "UserServices.h"
#include "qvlAutoDistributeChoices.h"
#include "qvlEvenOutSections.h"
#include "qvlSectionObject.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Holds the field name in the rows of lb_Fields and the index into m_sections in the rows of
// lb_Sections.
constexpr int kTagRole = Qt::UserRole;
// Bounds how often a responder is asked when its Proceed keeps being refused for too few sections.
constexpr int kResponderAttempts = 10;
}  // namespace

win_EvenOutSections::win_EvenOutSections(QWidget* parent) : zelk_DialogWindow(parent) {
  setWindowTitle(QStringLiteral("Even Out Sections"));
  resize(900, 600);
  auto* column = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* fieldsBox = new QGroupBox(QStringLiteral("Even out (drag to rearrange order; the first counts most)"), this);
  auto* fieldsColumn = new QVBoxLayout(fieldsBox);
  lb_Fields = new QListWidget(fieldsBox);
  lb_Fields->setObjectName(QStringLiteral("lb_Fields"));
  // Dragging moves the row itself, and Options reads the rows from top to bottom, so the order on
  // screen becomes the order of importance.
  lb_Fields->setDragDropMode(QAbstractItemView::InternalMove);
  fieldsColumn->addWidget(lb_Fields);
  auto* matchBox = new QGroupBox(this);
  auto* matching = new QVBoxLayout(matchBox);
  cb_MatchHouse = new QCheckBox(QStringLiteral("Only put students in section with matching house"), matchBox);
  cb_MatchTeam = new QCheckBox(QStringLiteral("Only put students in section with matching team"), matchBox);
  matching->addWidget(cb_MatchHouse);
  matching->addWidget(cb_MatchTeam);
  matching->addStretch();
  top->addWidget(fieldsBox, 1);
  top->addWidget(matchBox);
  column->addLayout(top);

  auto* sectionsBox = new QGroupBox(QStringLiteral("Move students only between these sections"), this);
  auto* sections = new QVBoxLayout(sectionsBox);
  lb_Sections = new QTreeWidget(sectionsBox);
  lb_Sections->setObjectName(QStringLiteral("lb_Sections"));
  lb_Sections->setRootIsDecorated(false);
  lb_Sections->setHeaderLabels(qvlAutoDistributeChoices::SectionHeadings());
  sections->addWidget(lb_Sections);
  column->addWidget(sectionsBox, 1);
  lb_Explanation = new QLabel(this);
  lb_Explanation->setWordWrap(true);
  lb_Explanation->setVisible(false);
  column->addWidget(lb_Explanation);

  QHBoxLayout* buttons = ProceedCancelRow(b_Proceed, b_Cancel);
  column->addLayout(buttons);

  for (QCheckBox* box : {cb_MatchHouse, cb_MatchTeam})
    connect(box, &QCheckBox::toggled, this, &win_EvenOutSections::RefreshExplanation);
  // Fires when a row's check mark changes, and also for any other change to an item already in the
  // tree.
  connect(lb_Sections, &QTreeWidget::itemChanged, this, &win_EvenOutSections::RefreshExplanation);
  connect(b_Proceed, &QPushButton::clicked, this, &win_EvenOutSections::b_Proceed_Action);
}

void win_EvenOutSections::Setup(const QStringList& fields, const TextDictionary& aliases,
                                const std::vector<SectionPtr>& sections) {
  lb_Fields->clear();
  for (const auto& row : qvlAutoDistributeChoices::FieldRows(fields, aliases)) {
    auto* item = new QListWidgetItem(row.label, lb_Fields);
    item->setData(kTagRole, row.name);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  lb_Sections->clear();
  // Emptied along with the tree, since the new rows are numbered from 0 again.
  m_sections.clear();
  // Every section is checked at first.
  for (const auto& row : qvlAutoDistributeChoices::SectionRows(sections, nullptr)) {
    // The empty first column holds only the check box, so the section's own values start at column
    // 1.
    auto* item = new QTreeWidgetItem(QStringList{QString()} + row.columns);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Checked);
    // The size before the push is the index the section is about to get: 0 for the first row, 1
    // for the second.
    item->setData(0, kTagRole, qint64(m_sections.size()));
    m_sections.push_back(row.section);
    // Added last, when the item is complete and its section is stored. An item outside a tree
    // sends no itemChanged, so the explanation is not worked out again for each row being
    // prepared.
    lb_Sections->addTopLevelItem(item);
  }
  RefreshExplanation();
}

// If the fields stand as B, A, C with A and C checked, balancingFields is A, C. If the middle one
// of three sections is unchecked, the stored indexes 0 and 2 pick the first and third from
// m_sections.
qvlEvenOutOptions win_EvenOutSections::Options() const {
  qvlEvenOutOptions o;
  for (int i = 0; i < lb_Fields->count(); ++i)
    if (lb_Fields->item(i)->checkState() == Qt::Checked)
      o.balancingFields << lb_Fields->item(i)->data(kTagRole).toString();
  o.matchHouse = cb_MatchHouse->isChecked();
  o.matchTeam = cb_MatchTeam->isChecked();
  for (int i = 0; i < lb_Sections->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = lb_Sections->topLevelItem(i);
    if (item->checkState(0) == Qt::Checked)
      o.sections.push_back(m_sections[size_t(item->data(0, kTagRole).toLongLong())]);
  }
  return o;
}

void win_EvenOutSections::SetExplainer(Explainer explainer) {
  m_explainer = std::move(explainer);
  RefreshExplanation();
}

// Without an explainer there are no lines, and the label is hidden so that it takes up no room.
// The explainer gets freshly read options on each call.
void win_EvenOutSections::RefreshExplanation() {
  const QStringList lines = m_explainer ? m_explainer(Options()) : QStringList();
  lb_Explanation->setText(lines.join(QLatin1Char('\n')));
  lb_Explanation->setVisible(!lines.isEmpty());
}

void win_EvenOutSections::b_Proceed_Action() {
  // With one section or none there is nowhere to move a student to. The message leaves the dialog
  // open, so the choice can be corrected.
  if (Options().sections.size() < 2) {
    ShowMessage(QStringLiteral("Choose at least two sections to even out."));
    return;
  }
  Process_OK_Button_Clicked();
}

std::optional<qvlEvenOutOptions> win_EvenOutSections::Ask(const QStringList& fields, const TextDictionary& aliases,
                                                          const std::vector<SectionPtr>& sections, Explainer explainer,
                                                          QWidget* parent) {
  win_EvenOutSections dialog(parent);
  dialog.Setup(fields, aliases, sections);
  // Comes after Setup, so the explainer is first asked when the lists are filled. The refresh
  // inside Setup finds no explainer yet and just hides the label.
  dialog.SetExplainer(std::move(explainer));
  dialog.RunModalOrAnswer(
      zelk_DialogResponder<win_EvenOutSections>::AnswerFor(dialog), [&] { dialog.b_Proceed_Action(); },
      kResponderAttempts);
  if (!dialog.WasOK()) return std::nullopt;
  return dialog.Options();
}
