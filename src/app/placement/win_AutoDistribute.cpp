/*
 * Builds the dialog that collects the choices for an auto-distribute run and turns the state of
 * its widgets into a qvlAutoDistributeOptions. Ask fills the field and section lists, sets the
 * even-out box, hands over the explainer last, runs the dialog and reads the options after an OK.
 * Rows carry their meaning as item data, a field name or an index into m_sections, so they can be
 * relabelled or dragged without losing it. Changes to the fill choice, the match boxes or the
 * section rows pass through RefreshExplanation, which runs the explainer on the current options
 * and shows its lines.
 */
#include "win_AutoDistribute.h"

#include "TextUtil.h"
#include "UserServices.h"
#include "qvlAutoDistribute.h"
#include "qvlAutoDistributeChoices.h"
#include "qvlSectionObject.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kResponderAttempts = 10;
constexpr int kTagRole = Qt::UserRole;

}  // namespace

win_AutoDistribute::win_AutoDistribute(QWidget* parent) : zelk_DialogWindow(parent) {
  setWindowTitle(QStringLiteral("Auto Distribute Options"));
  resize(1014, 672);
  setMinimumSize(1014, 672);
  auto* column = new QVBoxLayout(this);

  gb_Distribute = new QGroupBox(QStringLiteral("Distribute Students"), this);
  auto* distribute = new QVBoxLayout(gb_Distribute);
  rb_Distribute[0] = new QRadioButton(QStringLiteral("Randomly (with options for even distribution below)"));
  rb_Distribute[1] = new QRadioButton(QStringLiteral("Alphabetically (filling sections in order listed)"));
  for (int i = 0; i < 2; ++i) {
    rb_Distribute[i]->setObjectName(QStringLiteral("rb_Distribute%1").arg(i));
    distribute->addWidget(rb_Distribute[i]);
  }
  rb_Distribute[0]->setChecked(true);

  auto* gb_Matching = new QGroupBox(this);
  auto* matching = new QVBoxLayout(gb_Matching);
  cb_MatchHouse = new QCheckBox(QStringLiteral("Only put students in section with matching house"));
  cb_MatchHouse->setObjectName(QStringLiteral("cb_MatchHouse"));
  cb_MatchTeam = new QCheckBox(QStringLiteral("Only put students in section with matching team"));
  cb_MatchTeam->setObjectName(QStringLiteral("cb_MatchTeam"));
  matching->addWidget(cb_MatchHouse);
  matching->addWidget(new QLabel(QStringLiteral(
      "(Students with no house will match any section, sections with no house will match any student)")));
  matching->addWidget(cb_MatchTeam);
  matching->addWidget(new QLabel(
      QStringLiteral("(Students with no team will match any section, sections with no team will match any student)")));

  gb_RandomD = new QGroupBox(QStringLiteral("Random Distribution Options"), this);
  auto* random = new QGridLayout(gb_RandomD);
  lb_All = new QListWidget(gb_RandomD);
  lb_All->setObjectName(QStringLiteral("lb_All"));
  lb_All->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lb_Selected = new QListWidget(gb_RandomD);
  lb_Selected->setObjectName(QStringLiteral("lb_Selected"));
  lb_Selected->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Dragging within the list sets the order in which GetSelectedFields returns the balancing
  // fields.
  lb_Selected->setDragDropMode(QAbstractItemView::InternalMove);
  b_Select = new QPushButton(QStringLiteral("-> Select ->"), gb_RandomD);
  b_Remove = new QPushButton(QStringLiteral("<- Remove <-"), gb_RandomD);
  auto* buttonsColumn = new QVBoxLayout;
  buttonsColumn->addStretch();
  buttonsColumn->addWidget(b_Select);
  buttonsColumn->addWidget(b_Remove);
  buttonsColumn->addStretch();
  random->addWidget(new QLabel(QStringLiteral("Student Fields:")), 0, 0);
  random->addWidget(new QLabel(QStringLiteral("Evenly distribute:")), 0, 2);
  random->addWidget(lb_All, 1, 0);
  random->addLayout(buttonsColumn, 1, 1);
  random->addWidget(lb_Selected, 1, 2);
  cb_Optimise = new QCheckBox(QStringLiteral("Then even out the balancing fields and friend requests"), gb_RandomD);
  cb_Optimise->setObjectName(QStringLiteral("cb_Optimise"));
  random->addWidget(cb_Optimise, 2, 0, 1, 3);

  auto* GroupBox2 = new QGroupBox(QStringLiteral("Sections (drag to rearrange order)"), this);
  auto* sections = new QVBoxLayout(GroupBox2);
  lb_Sections = new QTreeWidget(GroupBox2);
  lb_Sections->setObjectName(QStringLiteral("lb_Sections"));
  lb_Sections->setRootIsDecorated(false);
  lb_Sections->setSelectionMode(QAbstractItemView::SingleSelection);
  lb_Sections->setDragDropMode(QAbstractItemView::InternalMove);
  lb_Sections->setHeaderLabels(qvlAutoDistributeChoices::SectionHeadings());
  // A width of 0 sets nothing: column 2 is stretched below to take the space left over. Column 0
  // holds only the check box, so it is narrow.
  const int widths[] = {20, 105, 0, 100, 100, 200, 105, 105, 50};
  for (int c = 0; c < 9; ++c)
    if (widths[c] > 0) lb_Sections->setColumnWidth(c, widths[c]);
  lb_Sections->header()->setSectionResizeMode(2, QHeaderView::Stretch);
  // Qt stretches the last column of a tree by default, which would override its width of 50 and
  // compete with column 2.
  lb_Sections->header()->setStretchLastSection(false);
  sections->addWidget(lb_Sections);
  lb_Explanation = new QLabel(this);
  lb_Explanation->setObjectName(QStringLiteral("lb_Explanation"));
  lb_Explanation->setWordWrap(true);
  lb_Explanation->setVisible(false);

  QHBoxLayout* buttons = ProceedCancelRow(b_Proceed, b_Cancel);

  auto* top = new QHBoxLayout;
  top->addWidget(gb_Distribute);
  top->addWidget(gb_Matching);
  column->addLayout(top);
  column->addWidget(gb_RandomD);
  column->addWidget(GroupBox2, 1);
  column->addWidget(lb_Explanation);
  column->addLayout(buttons);

  // The two radio buttons exclude each other, so choosing either one toggles the first. Connecting
  // both would run DistributionChanged twice for each change.
  connect(rb_Distribute[0], &QRadioButton::toggled, this, &win_AutoDistribute::DistributionChanged);
  connect(lb_All, &QListWidget::itemSelectionChanged, this, &win_AutoDistribute::UpdateButtons);
  connect(lb_Selected, &QListWidget::itemSelectionChanged, this, &win_AutoDistribute::UpdateButtons);
  connect(lb_All, &QListWidget::itemDoubleClicked, this, &win_AutoDistribute::b_Select_Action);
  connect(lb_Selected, &QListWidget::itemDoubleClicked, this, &win_AutoDistribute::b_Remove_Action);
  connect(b_Select, &QPushButton::clicked, this, &win_AutoDistribute::b_Select_Action);
  connect(b_Remove, &QPushButton::clicked, this, &win_AutoDistribute::b_Remove_Action);
  // A double click anywhere on a row flips its check box. The new state raises itemChanged, so the
  // explanation is refreshed through the same connection as a click on the box.
  connect(lb_Sections, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    if (item) item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  });
  connect(b_Proceed, &QPushButton::clicked, this, &win_AutoDistribute::b_Proceed_Action);
  for (QCheckBox* box : {cb_MatchHouse, cb_MatchTeam})
    connect(box, &QCheckBox::toggled, this, &win_AutoDistribute::RefreshExplanation);
  connect(lb_Sections, &QTreeWidget::itemChanged, this, &win_AutoDistribute::RefreshExplanation);
  UpdateButtons();
}

void win_AutoDistribute::SetStudentFields(const QStringList& fields, const TextDictionary& aliases) {
  lb_All->clear();
  for (const auto& row : qvlAutoDistributeChoices::FieldRows(fields, aliases)) {
    auto* item = new QListWidgetItem(row.label, lb_All);
    item->setData(kTagRole, row.name);
  }
  UpdateButtons();
}

// Rows and m_sections are cleared and filled together, because each row's tag is an index into
// that vector.
void win_AutoDistribute::SetupSections(const std::vector<SectionPtr>& sections,
                                       const zelk_IG_ObjectSelection* selection) {
  lb_Sections->clear();
  m_sections.clear();
  for (const auto& row : qvlAutoDistributeChoices::SectionRows(sections, selection)) {
    auto* item = new QTreeWidgetItem(QStringList{QString()} + row.columns);
    // Rows can be dragged but not dropped onto, so a drag lands between rows and cannot nest one
    // section under another. GetSelectedSections reads top-level rows only and would miss a nested
    // one.
    item->setFlags((item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled) & ~Qt::ItemIsDropEnabled);
    item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
    // Taken before the push, so the size is the index the section is about to get: 0 for the first
    // row, 1 for the second.
    item->setData(0, kTagRole, qint64(m_sections.size()));
    m_sections.push_back(row.section);
    lb_Sections->addTopLevelItem(item);
  }
}

// The result is the fill type: 0 for random, 1 for alphabetical. Options relies on 0 when it
// decides whether evening out applies.
int win_AutoDistribute::GetDistributionOption() const { return rb_Distribute[1]->isChecked() ? 1 : 0; }

// Reads the names from the item data, not the labels, which may show aliases. Blank names are left
// out and the order is that of the list as dragged.
QStringList win_AutoDistribute::GetSelectedFields() const {
  QStringList fields;
  for (int i = 0; i < lb_Selected->count(); ++i) {
    const QString name = Text::Trim(lb_Selected->item(i)->data(kTagRole).toString());
    if (!name.isEmpty()) fields << name;
  }
  return fields;
}

bool win_AutoDistribute::WantsMatchHouse() const { return cb_MatchHouse->isChecked(); }
bool win_AutoDistribute::WantsMatchTeam() const { return cb_MatchTeam->isChecked(); }

// Walks the rows in their displayed order and uses the tags to find the sections, so dragging
// changes the result without touching m_sections. With A, B and C dragged to C, A, B and A
// unticked, the tags read 2, 0, 1 and the result is C, B.
std::vector<win_AutoDistribute::SectionPtr> win_AutoDistribute::GetSelectedSections() const {
  std::vector<SectionPtr> chosen;
  for (int i = 0; i < lb_Sections->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = lb_Sections->topLevelItem(i);
    const qint64 tag = item->data(0, kTagRole).toLongLong();
    if (item->checkState(0) == Qt::Checked && tag >= 0 && tag < qint64(m_sections.size()))
      chosen.push_back(m_sections[size_t(tag)]);
  }
  return chosen;
}

qvlAutoDistributeOptions win_AutoDistribute::Options() const {
  qvlAutoDistributeOptions o;
  o.fillType = GetDistributionOption();
  o.balancingFields = GetSelectedFields();
  o.matchHouse = WantsMatchHouse();
  o.matchTeam = WantsMatchTeam();
  o.sections = GetSelectedSections();
  // The even-out box keeps its tick while its group is disabled, so the fill type is tested too;
  // an alphabetical fill never asks for evening out.
  o.optimise = o.fillType == 0 && cb_Optimise->isChecked();
  return o;
}

// Refreshes at once, so problems with the initial choice are shown before the user changes
// anything.
void win_AutoDistribute::SetExplainer(Explainer explainer) {
  m_explainer = std::move(explainer);
  RefreshExplanation();
}

void win_AutoDistribute::SetOptimise(bool on) { cb_Optimise->setChecked(on); }

// Without an explainer there are no lines, and the label is hidden instead of leaving an empty
// gap.
void win_AutoDistribute::RefreshExplanation() {
  const QStringList lines = m_explainer ? m_explainer(Options()) : QStringList();
  lb_Explanation->setText(lines.join(QLatin1Char('\n')));
  lb_Explanation->setVisible(!lines.isEmpty());
}

// Copies the picked fields and leaves them in the left list. A field already chosen is skipped by
// comparing names, so picking it again adds no second row.
void win_AutoDistribute::b_Select_Action() {
  const QStringList already = GetSelectedFields();
  for (int i = 0; i < lb_All->count(); ++i) {
    const QListWidgetItem* row = lb_All->item(i);
    if (!row->isSelected()) continue;
    const QString name = row->data(kTagRole).toString();
    if (std::any_of(already.begin(), already.end(), [&](const QString& f) { return Text::Equals(f, name); })) continue;
    auto* copy = new QListWidgetItem(row->text(), lb_Selected);
    copy->setData(kTagRole, name);
  }
  UpdateButtons();
}

void win_AutoDistribute::b_Remove_Action() {
  // Deleting a list item also takes it out of its widget. selectedItems returns a list of its own,
  // so the loop is not disturbed as rows vanish.
  for (QListWidgetItem* row : lb_Selected->selectedItems()) delete row;
  UpdateButtons();
}

// A refusal from ProceedMessage is shown and the dialog stays open with its choices intact; only
// an empty message lets the OK handling run.
void win_AutoDistribute::b_Proceed_Action() {
  if (const QString refusal = Options().ProceedMessage(); !refusal.isEmpty()) {
    ShowMessage(refusal);
    return;
  }
  Process_OK_Button_Clicked();
}

void win_AutoDistribute::SetSectionChecked(int row, bool checked) {
  // A row number outside the list gives a null item and is ignored.
  if (QTreeWidgetItem* item = lb_Sections->topLevelItem(row))
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void win_AutoDistribute::MoveSectionRow(int from, int to) {
  if (from < 0 || from >= lb_Sections->topLevelItemCount() || to < 0 || to >= lb_Sections->topLevelItemCount()) return;
  // The target counts positions after the row has been taken out, so it is the row's final place:
  // moving 0 to 2 in A, B, C leaves B, C, and inserting at 2 gives B, C, A.
  QTreeWidgetItem* item = lb_Sections->takeTopLevelItem(from);
  lb_Sections->insertTopLevelItem(to, item);
}

// Switching to alphabetical empties the chosen balancing fields, so a return to random starts with
// none. The tick for evening out is kept and counts again.
void win_AutoDistribute::DistributionChanged() {
  const bool randomly = rb_Distribute[0]->isChecked();
  gb_RandomD->setEnabled(randomly);
  RefreshExplanation();
  if (!randomly) {
    lb_Selected->clear();
    lb_All->clearSelection();
  }
  UpdateButtons();
}

// Follows the selection in both lists. It is also called after code changes the lists, so the
// buttons match what is left.
void win_AutoDistribute::UpdateButtons() {
  b_Select->setEnabled(!lb_All->selectedItems().isEmpty());
  b_Remove->setEnabled(!lb_Selected->selectedItems().isEmpty());
}

std::optional<qvlAutoDistributeOptions> win_AutoDistribute::Ask(const QStringList& fields,
                                                                const TextDictionary& aliases,
                                                                const std::vector<SectionPtr>& sections,
                                                                const zelk_IG_ObjectSelection* selection,
                                                                QWidget* parent, bool optimise, Explainer explainer) {
  win_AutoDistribute dialog(parent);
  dialog.SetStudentFields(fields, aliases);
  dialog.SetupSections(sections, selection);
  dialog.SetOptimise(optimise);
  // Set after the fields, sections and even-out box, so the first explanation already sees the
  // complete initial options.
  dialog.SetExplainer(std::move(explainer));
  // The proceed callback goes through b_Proceed_Action, so it meets the same ProceedMessage check
  // as a click on the button.
  dialog.RunModalOrAnswer(
      zelk_DialogResponder<win_AutoDistribute>::AnswerFor(dialog), [&] { dialog.b_Proceed_Action(); },
      kResponderAttempts);
  // Anything but an OK gives no options, which callers take as a cancel.
  if (!dialog.WasOK()) return std::nullopt;
  return dialog.Options();
}
