/*
 * A wizard page that sorts grades into unused, individual and combined ones. The session's grades
 * object holds the real state: each button passes the selected texts to it, and RefreshLists then
 * fills all three lists from it again. Changes therefore reach the session at once, with no
 * separate step to store them when the page is left. The selection decides which buttons are
 * enabled.
 */
#include "cc_GradeSelection.h"

#include "qvlImportSession.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Gives the texts in list order, whatever order they were clicked in.
QStringList SelectedTexts(const QListWidget* list) {
  QStringList texts;
  for (int row = 0; row < list->count(); ++row)
    if (list->item(row)->isSelected()) texts << list->item(row)->text();
  return texts;
}

void Fill(QListWidget* list, const QStringList& entries) {
  list->clear();
  list->addItems(entries);
}

QListWidget* GradeList(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  return list;
}

}  // namespace

cc_GradeSelection::cc_GradeSelection(qvlImportSession& session, QWidget* parent)
    : qvlImportWizardContainer(session, parent) {
  auto* column = new QVBoxLayout(this);
  l_Title = NewPageTitle(QStringLiteral("Grade Selection"));
  column->addWidget(l_Title);
  auto* grid = new QGridLayout;
  lb_Unused = GradeList(this, "lb_Unused");
  lb_Individual = GradeList(this, "lb_Individual");
  lb_Combined = GradeList(this, "lb_Combined");
  grid->addWidget(new QLabel(QStringLiteral("Unused Grades"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Individual Grades"), this), 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Combined Grades"), this), 0, 4);
  grid->addWidget(lb_Unused, 1, 0);
  grid->addWidget(lb_Individual, 1, 2);
  grid->addWidget(lb_Combined, 1, 4);
  auto* left = new QVBoxLayout;
  b_Add = new QPushButton(QStringLiteral("Add ->"), this);
  b_Remove = new QPushButton(QStringLiteral("<- Remove"), this);
  left->addStretch(1);
  left->addWidget(b_Add);
  left->addWidget(b_Remove);
  left->addStretch(1);
  grid->addLayout(left, 1, 1);
  auto* right = new QVBoxLayout;
  b_Combine = new QPushButton(QStringLiteral("Combine ->"), this);
  auto* hint = new QLabel(QStringLiteral("(Select multiple to combine)"), this);
  hint->setWordWrap(true);
  b_Split = new QPushButton(QStringLiteral("<- Split"), this);
  right->addStretch(1);
  right->addWidget(b_Combine);
  right->addWidget(hint);
  right->addWidget(b_Split);
  right->addStretch(1);
  grid->addLayout(right, 1, 3);
  column->addLayout(grid, 1);
  // In a dialog, Enter can press an auto-default button; turning this off keeps Enter from moving
  // grades by accident.
  for (QPushButton* b : {b_Add, b_Remove, b_Combine, b_Split}) b->setAutoDefault(false);

  connect(b_Add, &QPushButton::clicked, this, &cc_GradeSelection::b_Add_Action);
  connect(b_Remove, &QPushButton::clicked, this, &cc_GradeSelection::b_Remove_Action);
  connect(b_Combine, &QPushButton::clicked, this, &cc_GradeSelection::b_Combine_Action);
  connect(b_Split, &QPushButton::clicked, this, &cc_GradeSelection::b_Split_Action);
  // A double click runs the same action as the button, so it works on the whole selection and not
  // just the clicked row. The individual list has no double-click action.
  connect(lb_Unused, &QListWidget::itemDoubleClicked, this, &cc_GradeSelection::b_Add_Action);
  connect(lb_Combined, &QListWidget::itemDoubleClicked, this, &cc_GradeSelection::b_Split_Action);
  for (QListWidget* list : {lb_Unused, lb_Individual, lb_Combined})
    connect(list, &QListWidget::itemSelectionChanged, this, &cc_GradeSelection::UpdateButtons);
  UpdateButtons();
}

// The title is set on each visit because the session's next-year flag may differ from the last
// time. The forward button may be null, and is enabled here without regard to which grades are
// chosen.
void cc_GradeSelection::Prepare(bool goingBack) {
  qvlImportWizardContainer::Prepare(goingBack);
  l_Title->setText(Session().useStudentNextYearFields ? QStringLiteral("Grade Selection (Next)")
                                                      : QStringLiteral("Grade Selection"));
  RefreshLists();
  if (pForwardButton) pForwardButton->setEnabled(true);
}

void cc_GradeSelection::RefreshLists() {
  const auto& grades = Session().grades;
  Fill(lb_Individual, grades.IndividualGrades());
  Fill(lb_Combined, grades.CombinedGrades());
  Fill(lb_Unused, grades.UnusedGrades());
  // Refilling the lists drops their selections, so the buttons are worked out again.
  UpdateButtons();
}

void cc_GradeSelection::UpdateButtons() {
  b_Add->setEnabled(!SelectedTexts(lb_Unused).isEmpty());
  b_Remove->setEnabled(!SelectedTexts(lb_Individual).isEmpty());
  // Combining needs at least two grades: with one selected, Remove is enabled but Combine is not.
  b_Combine->setEnabled(SelectedTexts(lb_Individual).size() > 1);
  b_Split->setEnabled(!SelectedTexts(lb_Combined).isEmpty());
}

void cc_GradeSelection::b_Add_Action() {
  Session().grades.Add(SelectedTexts(lb_Unused));
  RefreshLists();
}

void cc_GradeSelection::b_Remove_Action() {
  Session().grades.Remove(SelectedTexts(lb_Individual));
  RefreshLists();
}

void cc_GradeSelection::b_Combine_Action() {
  const QStringList selected = SelectedTexts(lb_Individual);
  // Repeats the rule of UpdateButtons, so a direct call with fewer than two grades changes
  // nothing.
  if (selected.size() < 2) return;
  Session().grades.Combine(selected);
  RefreshLists();
}

void cc_GradeSelection::b_Split_Action() {
  // The selected texts are gathered once before the loop, and the lists are refilled only after
  // it, so splitting one entry does not disturb the others still to be split.
  for (const QString& combined : SelectedTexts(lb_Combined)) Session().grades.Split(combined);
  RefreshLists();
}
