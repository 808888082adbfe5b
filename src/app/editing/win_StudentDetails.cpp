/*
 * Shows a student's fields in a read-only table and lets house and team be changed through two
 * pop-ups. The choices live in the qvlStudentDetails the caller passes in, not in the widgets: a
 * pick goes to m_details at once, and ShowPickers then reads selections, warnings and the Revert
 * state back from it. Closing the window therefore discards nothing; Revert is the way back. The
 * details object must outlive the window.
 */
#include "win_StudentDetails.h"

#include "UserServices.h"
#include "qvlListModel.h"
#include "qvlStudentChanges.h"
#include "qvlStudentObject.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
win_StudentDetails::Responder& CurrentResponder() {
  static win_StudentDetails::Responder responder;
  return responder;
}
}  // namespace

win_StudentDetails::Responder win_StudentDetails::SetResponder(Responder responder) {
  return std::exchange(CurrentResponder(), std::move(responder));
}

win_StudentDetails::win_StudentDetails(qvlStudentDetails& details, bool schedulingForNextYear,
                                       const QStringList& fields, const TextDictionary* aliases, QWidget* parent)
    : QDialog(parent), m_details(details) {
  setWindowTitle(QStringLiteral("Student Details"));
  resize(480, 560);
  auto* column = new QVBoxLayout(this);

  m_fields = new qvlListModel({QStringLiteral("Field Name"), QStringLiteral("Field Value")}, this);
  lb_Fields = new QTableView(this);
  lb_Fields->setObjectName(QStringLiteral("lb_Fields"));
  lb_Fields->setModel(m_fields);
  lb_Fields->verticalHeader()->hide();
  lb_Fields->verticalHeader()->setDefaultSectionSize(lb_Fields->fontMetrics().height() + 6);
  lb_Fields->setSelectionBehavior(QAbstractItemView::SelectRows);
  lb_Fields->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lb_Fields->horizontalHeader()->setStretchLastSection(true);
  lb_Fields->setColumnWidth(0, 170);
  column->addWidget(lb_Fields, 1);

  auto* grid = new QGridLayout;
  // The year flag changes only these two captions here; which values are shown comes from
  // m_details.
  l_House = new QLabel(
      schedulingForNextYear ? QStringLiteral("House (next year):") : QStringLiteral("House (current):"), this);
  l_Team =
      new QLabel(schedulingForNextYear ? QStringLiteral("Team (next year):") : QStringLiteral("Team (current):"), this);
  pop_House = new QComboBox(this);
  pop_House->setObjectName(QStringLiteral("pop_House"));
  pop_Team = new QComboBox(this);
  pop_Team->setObjectName(QStringLiteral("pop_Team"));
  for (QComboBox* pop : {pop_House, pop_Team}) pop->setMinimumWidth(180);
  // The stored house and team, shown as they are, never as markup.
  l_BadHouse = new QLabel(this);
  l_BadTeam = new QLabel(this);
  l_BadHouse->setTextFormat(Qt::PlainText);
  l_BadTeam->setTextFormat(Qt::PlainText);
  for (QLabel* bad : {l_BadHouse, l_BadTeam}) bad->setStyleSheet(QStringLiteral("color: #c00000;"));
  grid->addWidget(l_House, 0, 0);
  grid->addWidget(pop_House, 0, 1);
  grid->addWidget(l_BadHouse, 0, 2);
  grid->addWidget(l_Team, 1, 0);
  grid->addWidget(pop_Team, 1, 1);
  grid->addWidget(l_BadTeam, 1, 2);
  grid->setColumnStretch(2, 1);
  column->addLayout(grid);
  auto* note = new QLabel(QStringLiteral("If you change the House or Team here, you must manually change the team in "
                                         "PowerSchool to match."),
                          this);
  note->setWordWrap(true);
  column->addWidget(note);
  auto* row = new QHBoxLayout;
  b_Revert = new QPushButton(QStringLiteral("Revert"), this);
  b_Revert->setObjectName(QStringLiteral("b_Revert"));
  b_Done = new QPushButton(QStringLiteral("Done"), this);
  b_Done->setObjectName(QStringLiteral("b_Done"));
  b_Done->setDefault(true);
  row->addWidget(b_Revert);
  row->addStretch(1);
  row->addWidget(b_Done);
  column->addLayout(row);

  // Without a student the table keeps its headings and has no rows, while the pickers are still
  // filled.
  if (const auto& student = m_details.Student()) {
    // The rows are held by a shared pointer that the callback captures, so they live on after the
    // constructor returns. They are a snapshot: a later pick of house or team does not alter the
    // table.
    auto rows = std::make_shared<std::vector<qvlStudentDetails::FieldRow>>(
        qvlStudentDetails::FieldRows(*student, fields, aliases));
    m_fields->SetRows(int(rows->size()), [rows](int r, int c) {
      const auto& f = (*rows)[size_t(r)];
      return c == 0 ? f.label : f.value;
    });
  }
  // Filled before the signals are connected: the first item added to an empty pop-up makes row 0
  // current, which would otherwise be taken as a pick of that row.
  for (const QString& name : m_details.House().Rows()) pop_House->addItem(name);
  for (const QString& name : m_details.Team().Rows()) pop_Team->addItem(name);
  ShowPickers();
  connect(pop_House, &QComboBox::currentIndexChanged, this, [this](int row) {
    // Changes made by ShowPickers and an index of -1 are not picks by the user and must not reach
    // m_details.
    if (m_showing || row < 0) return;
    m_details.ChooseHouseRow(row);
    // Both pickers are refreshed, not just this one, since the warning and the Revert button
    // depend on the new state too. If row 2 is picked and m_details ends up with row 1 selected,
    // the pop-up goes back to row 1.
    ShowPickers();
  });
  connect(pop_Team, &QComboBox::currentIndexChanged, this, [this](int row) {
    if (m_showing || row < 0) return;
    m_details.ChooseTeamRow(row);
    ShowPickers();
  });
  connect(b_Revert, &QPushButton::clicked, this, &win_StudentDetails::b_Revert_Action);
  connect(b_Done, &QPushButton::clicked, this, &QDialog::accept);
}

void win_StudentDetails::ShowPickers() {
  // Set around both index changes, because setCurrentIndex sends the same signal as a pick.
  // Without it, showing the house could choose it again and call this method from within itself.
  m_showing = true;
  pop_House->setCurrentIndex(m_details.House().Selected());
  pop_Team->setCurrentIndex(m_details.Team().Selected());
  m_showing = false;
  l_BadHouse->setText(m_details.House().Warning());
  l_BadTeam->setText(m_details.Team().Warning());
  // One button serves both values, so it is enabled as soon as either can be reverted.
  b_Revert->setEnabled(m_details.RevertEnabledForHouse() || m_details.RevertEnabledForTeam());
}

bool win_StudentDetails::WasChanged() const { return m_details.WasChanged(); }

void win_StudentDetails::b_Revert_Action() {
  // A false answer means nothing was reverted, so the pickers are left alone.
  if (!m_details.Revert()) {
    Beep();
    return;
  }
  ShowPickers();
}

// Escape and the close box arrive here in a QDialog. They count as Done, since the picks are
// already in m_details and there is nothing to cancel.
void win_StudentDetails::reject() { accept(); }

void win_StudentDetails::ShowModal() {
  // The responder gets the window fully built but not shown, and can press its controls or call
  // its methods.
  if (CurrentResponder()) {
    CurrentResponder()(*this);
    return;
  }
  exec();
}

void win_StudentDetails::SetRuleLines(const QStringList& lines) {
  // An empty list hides the label but keeps it, so a later call can fill it again.
  if (lines.isEmpty()) {
    if (l_Rules) l_Rules->hide();
    return;
  }
  // Created on the first call that has lines and then reused, so repeated calls never add a second
  // label to the layout. With four items in the layout it goes in at index 3, between the note and
  // the buttons.
  if (!l_Rules) {
    l_Rules = new QLabel(this);
    l_Rules->setObjectName(QStringLiteral("l_Rules"));
    l_Rules->setWordWrap(true);
    // Rule text is shown literally, even if it contains angle brackets.
    l_Rules->setTextFormat(Qt::PlainText);
    l_Rules->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Above the row of buttons, the layout's last item.
    if (auto* column = qobject_cast<QVBoxLayout*>(layout())) column->insertWidget(column->count() - 1, l_Rules);
  }
  l_Rules->setText(QStringLiteral("Placement rules:\n") + lines.join(QLatin1Char('\n')));
  // Needed after an earlier empty call, which hid the label explicitly; new text alone would not
  // bring it back.
  l_Rules->show();
}
