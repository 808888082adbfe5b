/*
 * Collects which students to select and returns it as a qvlSelectStudentsChoice. The radio buttons
 * set pChoice, which decides whether the comparison widgets are enabled and whether Choice reads
 * them, while the comparison in pop_Choice decides which value fields are visible. Ask ties it
 * together: it fills the field list, runs the dialog or takes a responder's answer, and reads the
 * widgets only after an OK.
 */
#include "win_SelectStudents.h"

#include "qvlAutoDistributeChoices.h"
#include "zelk_OK_Cancel_Container.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

win_SelectStudents::win_SelectStudents(QWidget* parent) : zelk_DialogWindow(parent) {
  setWindowTitle(QStringLiteral("Select Students"));
  auto* column = new QVBoxLayout(this);

  gb_Choose = new QGroupBox(QStringLiteral("Choose"), this);
  auto* choose = new QVBoxLayout(gb_Choose);
  auto* group = new QButtonGroup(this);
  const char* captions[] = {"All", "All Unassigned", "Specific:"};
  // The id given to each button later becomes pChoice, so the captions must stand in the order of
  // the qvlSelectStudentsChoice constants.
  for (int i = 0; i < 3; ++i) {
    rb_Choice[i] = new QRadioButton(QString::fromLatin1(captions[i]), gb_Choose);
    rb_Choice[i]->setObjectName(QStringLiteral("rb_Choice%1").arg(i));
    group->addButton(rb_Choice[i], i);
    choose->addWidget(rb_Choice[i]);
  }

  // The specifics sit under "Specific:", indented like its text.
  gb_Specifics = new QGroupBox(gb_Choose);
  gb_Specifics->setObjectName(QStringLiteral("gb_Specifics"));
  auto* specifics = new QVBoxLayout(gb_Specifics);
  auto* fieldRow = new QHBoxLayout;
  pop_Fields = new QComboBox(gb_Specifics);
  pop_Fields->setObjectName(QStringLiteral("pop_Fields"));
  // The width follows the minimum length set below and not the longest entry, so a long field name
  // cannot widen the dialog.
  pop_Fields->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  pop_Fields->setMinimumContentsLength(16);
  auto* fieldLabel = new QLabel(QStringLiteral("Field:"), gb_Specifics);
  fieldLabel->setBuddy(pop_Fields);
  fieldRow->addWidget(fieldLabel);
  fieldRow->addWidget(pop_Fields, 1);

  auto* compareRow = new QHBoxLayout;
  pop_Choice = new QComboBox(gb_Specifics);
  pop_Choice->setObjectName(QStringLiteral("pop_Choice"));
  tf_FirstComparison = new QLineEdit(gb_Specifics);
  tf_FirstComparison->setObjectName(QStringLiteral("tf_FirstComparison"));
  l_Between = new QLabel(QStringLiteral("-"), gb_Specifics);
  tf_SecondComparison = new QLineEdit(gb_Specifics);
  tf_SecondComparison->setObjectName(QStringLiteral("tf_SecondComparison"));
  // Equal widths, so that without the second value the first takes the
  // room of both.
  compareRow->addWidget(pop_Choice);
  compareRow->addWidget(tf_FirstComparison, 1);
  compareRow->addWidget(l_Between);
  compareRow->addWidget(tf_SecondComparison, 1);

  cb_includeAssignedForSpecific = new QCheckBox(QStringLiteral("Include already assigned students"), gb_Specifics);
  cb_includeAssignedForSpecific->setObjectName(QStringLiteral("cb_includeAssignedForSpecific"));
  specifics->addLayout(fieldRow);
  specifics->addLayout(compareRow);
  specifics->addWidget(cb_includeAssignedForSpecific);
  auto* indent = new QHBoxLayout;
  indent->addSpacing(20);
  indent->addWidget(gb_Specifics, 1);
  choose->addLayout(indent);

  cb_AddToExisting = new QCheckBox(QStringLiteral("Add to existing selection"), this);
  cb_AddToExisting->setObjectName(QStringLiteral("cb_AddToExisting"));
  m_buttons = new zelk_OK_Cancel_Container(this);
  m_buttons->SetOKButtonCaption(QStringLiteral("Select"));
  ConnectOKCancel(m_buttons);

  column->addWidget(gb_Choose);
  column->addWidget(cb_AddToExisting);
  column->addSpacing(4);
  column->addWidget(m_buttons);
  setMinimumWidth(460);

  // Filled before its signal is connected, so the slot does not run for each entry; the call
  // further down sets the first state instead.
  SelectionParameter::PopulatePopupFromChoices(*pop_Choice);
  pop_Choice->setCurrentIndex(0);
  // A switch toggles two buttons, the old one off and the new one on. Only the second counts.
  connect(group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (on) rb_Choice_Action(id);
  });
  connect(pop_Choice, &QComboBox::currentIndexChanged, this, &win_SelectStudents::pop_Choice_Change);
  pop_Choice_Change();
  // Must follow the connection above: pChoice already has this value, but the toggle is what
  // disables the specifics.
  rb_Choice[qvlSelectStudentsChoice::kAllUnassigned]->setChecked(true);
}

void win_SelectStudents::rb_Choice_Action(int index) {
  pChoice = index;
  const bool specific = index == qvlSelectStudentsChoice::kSpecific;
  for (QWidget* w : std::initializer_list<QWidget*>{gb_Specifics, pop_Fields, pop_Choice, tf_FirstComparison, l_Between,
                                                    tf_SecondComparison, cb_includeAssignedForSpecific})
    w->setEnabled(specific);
  // Leaving "Specific:" clears the tick, so a return to it starts without the assigned students.
  if (!specific) cb_includeAssignedForSpecific->setChecked(false);
}

// The comparison alone decides what is visible, but a value field is enabled only if "Specific:"
// is chosen too. With a comparison of two values and "All" chosen, both fields show but are
// disabled.
void win_SelectStudents::pop_Choice_Change() {
  const qint64 type = pop_Choice->currentIndex() < 0 ? -1 : pop_Choice->currentData().toLongLong();
  const bool specific = pChoice == qvlSelectStudentsChoice::kSpecific;
  const bool first = SelectionParameter::HasFirstCompareValue(type);
  tf_FirstComparison->setVisible(first);
  tf_FirstComparison->setEnabled(first && specific);
  // Without a second value the first field stretches over the room of
  // both, which the layout gives it once the others are hidden.
  const bool second = SelectionParameter::HasSecondCompareValue(type);
  l_Between->setVisible(second);
  tf_SecondComparison->setVisible(second);
  tf_SecondComparison->setEnabled(second && specific);
}

// The label is what the user sees, and the name is kept as the item's data for
// GetSelectionParameter, so an alias never leaves the dialog as a field name. Rows are added
// without clearing, so a second call would append to the first list.
void win_SelectStudents::PopulateFieldsPopup(const QStringList& names, const TextDictionary& aliases) {
  for (const auto& row : qvlAutoDistributeChoices::FieldRows(names, aliases)) pop_Fields->addItem(row.label, row.name);
  if (pop_Fields->count() > 0 && pop_Fields->currentIndex() < 0) pop_Fields->setCurrentIndex(0);
}

bool win_SelectStudents::WantsToExtendSelection() const { return cb_AddToExisting->isChecked(); }

bool win_SelectStudents::IncludeAssignedInSpecific() const {
  return pChoice == qvlSelectStudentsChoice::kSpecific && cb_includeAssignedForSpecific->isChecked();
}

// Without a comparison there is no parameter, but without a field there is one with an empty name.
// Both texts are passed on as they stand, even one whose field the comparison hides.
std::optional<SelectionParameter> win_SelectStudents::GetSelectionParameter() const {
  if (pop_Choice->currentIndex() < 0) return std::nullopt;
  const QString field = pop_Fields->currentIndex() < 0 ? QString() : pop_Fields->currentData().toString();
  return SelectionParameter(field, pop_Choice->currentData().toLongLong(), tf_FirstComparison->text(),
                            tf_SecondComparison->text());
}

qvlSelectStudentsChoice win_SelectStudents::Choice() const {
  qvlSelectStudentsChoice c;
  c.choice = pChoice;
  c.addToSelection = WantsToExtendSelection();
  // For the other two choices the parameter and includeAssigned keep their defaults, whatever was
  // typed before switching away.
  if (pChoice == qvlSelectStudentsChoice::kSpecific) {
    c.parameter = GetSelectionParameter();
    c.includeAssigned = IncludeAssignedInSpecific();
  }
  return c;
}

std::optional<qvlSelectStudentsChoice> win_SelectStudents::Ask(const QStringList& fields, const TextDictionary& aliases,
                                                               QWidget* parent) {
  win_SelectStudents dialog(parent);
  // Filled before the dialog runs, so that a responder finds the fields there too.
  dialog.PopulateFieldsPopup(fields, aliases);
  dialog.RunModalOrAnswer(zelk_DialogResponder<win_SelectStudents>::AnswerFor(dialog),
                          [&] { dialog.Process_OK_Button_Clicked(); });
  if (!dialog.WasOK()) return std::nullopt;
  return dialog.Choice();
}
