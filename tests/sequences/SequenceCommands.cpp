/*
 * Acts out random user commands on a World: mouse drags and clicks on its canvas, and the menu and
 * dialog commands with drawn options. Each command looks up what the current page or document
 * holds at that moment, draws a target and its options from the caller's generator, and does
 * nothing when there is no fitting target. Commands take no arguments beyond the World and the
 * generator, so what one leaves selected, deleted or moved is what the next one meets. Mouse
 * commands also move the World's clock forward, which keeps separate gestures apart. Table hands
 * the commands out by name.
 */
#include "SequenceCommands.h"

#include "SectionFiller.h"
#include "SelectionParameter.h"
#include "qvlAutoDistribute.h"
#include "qvlAutoGroup.h"
#include "qvlAutoLayout.h"
#include "qvlDocumentCommands.h"
#include "qvlEvenOutSections.h"
#include "qvlHomeRoomMove.h"
#include "qvlRuleCommands.h"
#include "qvlSectionCommands.h"
#include "qvlSectionEditor.h"
#include "qvlSectionLists.h"
#include "qvlSelectStudents.h"
#include "qvlStudentChanges.h"
#include "qvlVersion.h"
#include "qvlVersionCommands.h"
#include "zelk_PS_FieldGroupingOption.h"
#include "zelk_PS_FieldGroupingOptionSet.h"

#include <QDateTime>
#include <QPoint>

namespace Sequences {
namespace {

using BoxPtr = std::shared_ptr<qvlContainerObject>;
using StudentPtr = std::shared_ptr<qvlStudentObject>;

// The pointer leads into the given vector, so callers keep that vector alive while they use it. An
// empty vector gives null and takes no number from the generator.
template <typename T>
const T* Pick(const std::vector<T>& items, QRandomGenerator& rng) {
  return items.empty() ? nullptr : &items[rng.bounded(quint32(items.size()))];
}
// The list must hold at least one text, since there is no null answer here as there is in Pick.
QString PickText(const QStringList& items, QRandomGenerator& rng) {
  return items[int(rng.bounded(quint32(items.size())))];
}

// The boxes of the current page: sections first, then groups.
std::vector<BoxPtr> Boxes(const World& w) {
  // Pages and positions on the canvas count from 1, so both loops run up to and including the
  // count.
  std::vector<BoxPtr> boxes;
  const qint64 page = w.canvas->GetCurrentPage();
  for (quint32 i = 1; i <= w.canvas->CountSectionsForPage(page); ++i)
    boxes.push_back(w.canvas->GetSectionForPage(page, i));
  for (quint32 i = 1; i <= w.canvas->CountGroupsForPage(page); ++i) boxes.push_back(w.canvas->GetGroupForPage(page, i));
  return boxes;
}
std::vector<StudentPtr> Loose(const World& w) {
  // The cast leaves out anything on the students layer that is not a student, so the result can be
  // shorter than the layer's object count.
  std::vector<StudentPtr> loose;
  const qint64 page = w.canvas->GetCurrentPage();
  for (qint64 i = 1; i <= w.canvas->CountObjects(page, qvlCanvas::kStudentsLayer); ++i)
    if (auto s = std::dynamic_pointer_cast<qvlStudentObject>(w.canvas->GetObject(page, qvlCanvas::kStudentsLayer, i)))
      loose.push_back(s);
  return loose;
}

// Where a person points: a box's n-th row (expanded boxes only), its title,
// its middle, an object's middle, or the free canvas on the right.
QPoint Row(const qvlContainerObject& box, qint64 n) {
  // Rows count from 1. The point is taken from the hot spot after row n, less 2: if that spot has
  // Y 100, the pointer goes to 98.
  const auto spot = box.GetHotSpotInfo(quint32(n + 1));
  return QPoint(int(box.Left() + 10), int(spot.Y) - 2);
}
QPoint Title(const zelk_IG_ObjectInterface& o) { return QPoint(int(o.Left() + 10), int(o.Top() + 5)); }
QPoint Middle(const zelk_IG_ObjectInterface& o) {
  return QPoint(int((o.Left() + o.Right()) / 2), int((o.Top() + o.Bottom()) / 2));
}
// The ranges give x from 1000 to 1179 and y from 40 to 859. Nothing checks that the spot is empty,
// so an object may already lie there.
QPoint FreeSpot(QRandomGenerator& rng) { return QPoint(1000 + int(rng.bounded(180)), 40 + int(rng.bounded(820))); }

// The pointer is moved to the spot before the press, and the release comes at the same spot, so
// the canvas sees no movement in between.
void Click(World& w, QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) {
  w.canvas->MouseMove(p.x(), p.y(), m);
  w.canvas->MouseDown(p.x(), p.y(), m);
  w.clock.Advance(30);
  w.canvas->MouseUp(p.x(), p.y(), m);
  w.clock.Advance(400);  // no double-click with the next one
}
// The clock moves 220 between press and release: 120 first and then 25 for each of four steps.
void Drag(World& w, QPoint from, QPoint to) {
  w.canvas->MouseMove(from.x(), from.y(), Qt::NoModifier);
  w.canvas->MouseDown(from.x(), from.y(), Qt::NoModifier);
  w.clock.Advance(120);
  for (int i = 1; i <= 4; ++i) {
    w.clock.Advance(25);
    // The steps divide the way evenly and the last one lands on the target: from x 100 to x 300
    // they are 150, 200, 250 and 300.
    const QPoint p = from + (to - from) * i / 4;
    w.canvas->MouseDrag(p.x(), p.y(), Qt::NoModifier);
  }
  w.canvas->MouseUp(to.x(), to.y(), Qt::NoModifier);
  w.clock.Advance(400);
}

// A drop target: another box's middle, or the free canvas.
QPoint Target(const World& w, QRandomGenerator& rng) {
  const auto boxes = Boxes(w);
  // When there are boxes, two draws in three take a box. The box a drag starts from is not left
  // out, so a drag may end where it began.
  if (const auto* box = Pick(boxes, rng); box && rng.bounded(3) != 0) return Middle(**box);
  return FreeSpot(rng);
}

// Only expanded boxes have rows to point at, hence the cast and the IsExpanded test. The count
// above zero matters to the callers, which draw a row number up to that count.
BoxPtr ExpandedBoxWithStudents(const std::vector<BoxPtr>& boxes, QRandomGenerator& rng) {
  std::vector<BoxPtr> candidates;
  for (const auto& b : boxes)
    if (auto c = std::dynamic_pointer_cast<qvlCollapsableContainerObject>(b);
        c && c->IsExpanded() && c->CountContainedObjects() > 0)
      candidates.push_back(b);
  // The candidates vector ends with this function, so the shared pointer itself is returned and
  // not the address Pick gave.
  const auto* picked = Pick(candidates, rng);
  return picked ? *picked : nullptr;
}

// Half of the draws go for a loose student. If there is none, or the draw falls the other way, a
// row of an expanded box is dragged, and without such a box nothing happens.
void DragStudent(World& w, QRandomGenerator& rng) {
  const auto boxes = Boxes(w);
  const auto loose = Loose(w);
  if (rng.bounded(2) == 0 && !loose.empty()) {
    Drag(w, Middle(**Pick(loose, rng)), Target(w, rng));
    return;
  }
  if (const auto box = ExpandedBoxWithStudents(boxes, rng)) {
    const auto& c = *box;
    Drag(w, Row(c, 1 + qint64(rng.bounded(quint32(c.CountContainedObjects())))), Target(w, rng));
  }
}

// Picks rows of one box with clicks (Shift-click for a range), then drags
// them away.
void DragPickedRows(World& w, QRandomGenerator& rng) {
  const auto box = ExpandedBoxWithStudents(Boxes(w), rng);
  if (!box) return;
  const auto& c = *box;
  const qint64 n = c.CountContainedObjects();
  // Both ends are drawn from 1 to n on their own, so the range may run upwards, or be a single row
  // when they are equal.
  const qint64 first = 1 + qint64(rng.bounded(quint32(n)));
  const qint64 last = 1 + qint64(rng.bounded(quint32(n)));
  Click(w, Row(c, first));
  if (last != first) Click(w, Row(c, last), Qt::ShiftModifier);
  // The drag begins on the row clicked first, so the press falls on a row that the clicks have
  // just dealt with.
  Drag(w, Row(c, first), Target(w, rng));
}

void DragGroup(World& w, QRandomGenerator& rng) {
  const qint64 page = w.canvas->GetCurrentPage();
  const quint32 groups = w.canvas->CountGroupsForPage(page);
  if (groups == 0) return;
  const auto group = w.canvas->GetGroupForPage(page, 1 + rng.bounded(groups));
  const quint32 sections = w.canvas->CountSectionsForPage(page);
  // With sections on the page, three drags in four end on a section. Testing the count first also
  // keeps the draw of a section number from being made with a bound of zero.
  const QPoint to = sections && rng.bounded(4) != 0
                        ? Middle(*w.canvas->GetSectionForPage(page, 1 + rng.bounded(sections)))
                        : FreeSpot(rng);
  Drag(w, Title(*group), to);
}

// Nothing is clicked when the page has no box and the draw passes over the loose students. Shift
// is held in half of the clicks, so selections are extended as well as replaced.
void ClickSomething(World& w, QRandomGenerator& rng) {
  const auto boxes = Boxes(w);
  const auto loose = Loose(w);
  if (!loose.empty() && rng.bounded(2)) {
    Click(w, Middle(**Pick(loose, rng)), rng.bounded(2) ? Qt::ShiftModifier : Qt::NoModifier);
  } else if (const auto* box = Pick(boxes, rng)) {
    Click(w, Title(**box), rng.bounded(2) ? Qt::ShiftModifier : Qt::NoModifier);
  }
}

// The field and the values are drawn apart, so a pair that makes no sense, such as HOME_ROOM with
// Clark, is tried too. The parameter is filled in only for the kSpecific choice and otherwise
// keeps its default.
void SelectStudents(World& w, QRandomGenerator& rng) {
  static const QStringList kFields = {"GENDER", "HOME_ROOM", "ETHNICITY", "LAST_NAME"};
  static const QStringList kValues = {"M", "F", "101", "103", "A", "B", "Clark"};
  qvlSelectStudentsChoice choice;
  choice.choice = qint64(rng.bounded(3));
  choice.includeAssigned = rng.bounded(2);
  choice.addToSelection = rng.bounded(2);
  if (choice.choice == qvlSelectStudentsChoice::kSpecific)
    choice.parameter = SelectionParameter(PickText(kFields, rng), 2 + qint64(rng.bounded(8)), PickText(kValues, rng),
                                          PickText(kValues, rng));
  qvlSelectStudents::Run(*w.canvas, choice, w.document->pSchedulingForNextYear);
}

// Each section of the current page takes part with three chances in four, so the chosen set may
// also come out empty.
void AutoDistribute(World& w, QRandomGenerator& rng) {
  static const QStringList kBalancing = {"GENDER", "ETHNICITY", "HOME_ROOM"};
  qvlAutoDistributeOptions options;
  options.fillType = qint64(rng.bounded(3));
  for (const QString& f : kBalancing)
    if (rng.bounded(2)) options.balancingFields << f;
  options.matchHouse = rng.bounded(2);
  options.matchTeam = rng.bounded(3) == 0;
  for (const auto& s : w.canvas->GetSectionsForCurrentPage())
    if (rng.bounded(4) != 0) options.sections.push_back(s);
  // The fill's own random source is seeded from the test's generator, so its choices come from the
  // same stream as the rest of the command.
  options.random = SectionFiller::SeededRandom(rng.generate());
  // The dialog offers evening out after a random fill only.
  if (options.fillType == SectionFiller::kFillRandom && rng.bounded(2)) {
    options.optimise = true;
    // Setting the lowest bit makes the seed odd, so it can never be zero. The budget in the next
    // line lies between 1 and 400.
    options.optimiseSeed = rng.generate64() | 1u;
    options.optimiseBudget = 1 + qint64(rng.bounded(400));
  }
  // The dialog keeps itself open on a choice that will not do.
  if (!options.ProceedMessage().isEmpty()) return;
  qvlAutoDistribute command(*w.canvas, w.document->pSchedulingForNextYear, World::kWidth);
  command.Run(options);
}

// Options prepares the move for the drawn field, and only its random source is replaced here. The
// move then runs through the same command object as an automatic distribution.
void HomeRoomMove(World& w, QRandomGenerator& rng) {
  auto options = qvlHomeRoomMove::Options(*w.canvas, PickText(qvlHomeRoomMove::Fields(), rng));
  options.random = SectionFiller::SeededRandom(rng.generate());
  qvlAutoDistribute command(*w.canvas, w.document->pSchedulingForNextYear, World::kWidth);
  command.Run(options);
}

// Each field is left out half of the time, so the command also runs with no fields at all. The
// fields that remain keep the order of kFields.
void AutoGroup(World& w, QRandomGenerator& rng) {
  using Option = zelk_PS::FieldGroupingOption;
  static const QStringList kFields = {"GENDER", "ETHNICITY", "HOME_ROOM"};
  qvlAutoGroupOptions options;
  for (const QString& f : kFields) {
    if (rng.bounded(2)) continue;
    auto set = std::make_shared<zelk_PS::FieldGroupingOptionSet>();
    // The test for "M" is added for whichever field is at hand, home rooms included, and it goes
    // in ahead of the option below.
    if (rng.bounded(2))
      set->AddGroupingOption(
          std::make_shared<Option>(Option::kEqualTo, QStringLiteral("M"), QString(), qint64(rng.bounded(2))));
    // This option goes into every set, so a chosen field never comes with an empty one.
    set->AddGroupingOption(std::make_shared<Option>(qint64(rng.bounded(2))));
    options.fields.push_back({f, set});
  }
  qvlAutoGroup command(*w.canvas, w.document->pSchedulingForNextYear, World::kWidth, w.document->pStudentFieldAliases);
  command.Run(options);
}

// The width comes out between 10 and 29 characters and the height between 1 and 30 students. One
// run in three lays out all pages, the others only the current one.
void AutoLayout(World& w, QRandomGenerator& rng) {
  qvlAutoLayoutOptions options;
  options.allPages = rng.bounded(3) == 0;
  options.sectionOption = int(rng.bounded(3));
  options.groupOption = int(rng.bounded(3));
  options.sortType = int(rng.bounded(3));
  options.sectionWidthChars = 10 + qint64(rng.bounded(20));
  options.sectionHeightStudents = 1 + qint64(rng.bounded(30));
  RunAutoLayout(*w.canvas, options, World::kWidth);
}

void SwitchPage(World& w, QRandomGenerator& rng) {
  // Page numbers start at 1, and the page already shown can be drawn again. The document must have
  // at least one page.
  w.canvas->SetCurrentPage(1 + qint64(rng.bounded(quint32(w.canvas->CountPages()))), true);
}

// The key press names no target, so its effect depends on the state that earlier commands left on
// the canvas. The unused generator parameter is there to fit the table's signature.
void KeyboardDelete(World& w, QRandomGenerator&) {
  w.canvas->KeyPressed(QString(QChar(127)), Qt::Key_Delete, Qt::NoModifier);
}

// The returned function holds references to the World and the generator, so it has to be called
// while both are alive. For an existing section it draws a new teacher, house and team and leaves
// the other fields as the editor loaded them.
qvlSectionCommands::RunEditor FillEditor(World& w, QRandomGenerator& rng, bool isNew) {
  return [&w, &rng, isNew](qvlSectionEditor& e, QString*) {
    if (isNew) {
      e.SelectCourseByText(PickText(Courses(), rng));
      // The counter lives in the World and rises with every fill for a new section, so two new
      // sections are not given the same number: a counter of 0 gives 500, and the next gives 501.
      e.SetSectionNumber(QString::number(500 + w.nextSection++));
      e.SelectTermByText(QStringLiteral("3500"));
      e.expression = QStringLiteral("2(B)");
      e.room = PickText(Rooms(), rng);
      // Two sections in three get a limit from 5 to 24. The others get an empty text, which leaves
      // the field blank.
      e.maxEnrollment = rng.bounded(3) ? QString::number(5 + rng.bounded(20)) : QString();
    }
    // The draw needs at least one row, so an empty list is passed over and the editor's own choice
    // stays.
    if (!e.teacher.rows.empty()) e.SelectTeacher(int(rng.bounded(quint32(e.teacher.rows.size()))));
    if (!e.house.rows.empty()) e.SelectHouse(int(rng.bounded(quint32(e.house.rows.size()))));
    if (!e.team.rows.empty()) e.SelectTeam(int(rng.bounded(quint32(e.team.rows.size()))));
    // The result of Save goes back to the command that opened the editor.
    return e.Save();
  };
}

// The two kinds of new section are equally likely and are filled in the same way, so they differ
// only in the command that adds them.
void AddSection(World& w, QRandomGenerator& rng) {
  const auto context = qvlSectionCommands::ContextOf(*w.document, false);
  if (rng.bounded(2))
    qvlSectionCommands::AddNewSection(*w.document, context, FillEditor(w, rng, true));
  else
    qvlSectionCommands::AddNewDependentOnlySection(*w.document, context, FillEditor(w, rng, true));
}

void EditSection(World& w, QRandomGenerator& rng) {
  const auto sections = w.canvas->GetSectionsForCurrentPage();
  // A page without sections gives null, and the command then does nothing.
  if (const auto* s = Pick(sections, rng))
    qvlSectionCommands::EditSection(*w.document, qvlSectionCommands::ContextOf(*w.document, false), *s,
                                    FillEditor(w, rng, false));
}

// The lists of the pages are simply joined, so a grade that stands on two pages appears twice.
QStringList AllGrades(const World& w) {
  QStringList grades;
  for (qint64 p = 1; p <= w.canvas->CountPages(); ++p)
    grades << qvlSectionLists::SplitGrades(w.canvas->GetGradesForPage(p));
  return grades;
}

// Kind 0 deletes a row, kind 1 brings one back and kind 2 makes one top level. Only kind 1 works
// on the deleted sections, so the kind has to be drawn before the rows are built.
void SectionListCommand(World& w, QRandomGenerator& rng) {
  const int kind = int(rng.bounded(3));
  const auto rows = qvlSectionLists::BuildRows(
      *w.canvas, kind == 1 ? qvlSectionLists::kDeleted : qvlSectionLists::kDependentOnly, AllGrades(w));
  const auto* row = Pick(rows, rng);
  if (!row) return;
  if (kind == 0) qvlSectionLists::Delete(*w.canvas, *row);
  if (kind == 1) qvlSectionLists::Undelete(*w.canvas, *row, World::kWidth);
  if (kind == 2) qvlSectionLists::MakeTopLevel(*w.canvas, *row, World::kWidth);
}

// The command works on the selection and takes no section, so the title is clicked first.
void MakeDependentOnly(World& w, QRandomGenerator& rng) {
  const auto sections = w.canvas->GetSectionsForCurrentPage();
  const auto* s = Pick(sections, rng);
  if (!s) return;
  Click(w, Title(**s));
  qvlDocumentCommands::Context context;
  qvlDocumentCommands::MakeSelectedSectionDependentOnly(*w.canvas, context);
}

// The rows cover the grades of all pages, so a deleted student can come back whose grade is not on
// the current page.
void UndeleteStudent(World& w, QRandomGenerator& rng) {
  const auto rows = qvlStudentLists::BuildRows(*w.canvas, qvlStudentLists::kDeleted, AllGrades(w));
  if (const auto* s = Pick(rows, rng)) qvlStudentLists::Undelete(*w.canvas, *s, World::kWidth);
}

// Each student is paired with the box that holds it, and a loose one with null, because the
// details object is given both.
void StudentDetails(World& w, QRandomGenerator& rng) {
  std::vector<std::pair<StudentPtr, BoxPtr>> students;
  for (const auto& box : Boxes(w))
    for (qint64 n = 1; n <= box->CountContainedObjects(); ++n)
      if (auto s = std::dynamic_pointer_cast<qvlStudentObject>(box->GetObject(n))) students.emplace_back(s, box);
  for (const auto& s : Loose(w)) students.emplace_back(s, nullptr);
  const auto* chosen = Pick(students, rng);
  if (!chosen) return;
  qvlStudentDetails details(*w.canvas, chosen->first, chosen->second, w.document->pHouses.get(),
                            w.document->pTeams.get());
  if (rng.bounded(3)) details.ChooseHouseRow(int(rng.bounded(quint32(details.House().Rows().size()))));
  if (rng.bounded(3)) details.ChooseTeamRow(int(rng.bounded(quint32(details.Team().Rows().size()))));
  // One run in six takes the choices back before Finish, so finishing without changes is covered
  // as well. Revert must come after the choices to have anything to undo.
  if (rng.bounded(6) == 0) details.Revert();
  details.Finish();
}

void RenameGroup(World& w, QRandomGenerator& rng) {
  // The names include blanks at the ends, a tab in the middle and texts that existing groups may
  // already bear.
  static const QStringList kNames = {"Group", "Late arrivals", "  Trio  ", "Group 1", "New\tfriends"};
  const qint64 page = w.canvas->GetCurrentPage();
  const quint32 groups = w.canvas->CountGroupsForPage(page);
  if (groups == 0) return;
  // Group positions count from 1, hence the added 1. The bound is not zero, since a page without
  // groups has already returned.
  qvlEditing::RenameGroup(*w.canvas, w.canvas->GetGroupForPage(page, 1 + rng.bounded(groups)), PickText(kNames, rng));
}

// The Students menu's rule commands, on whatever is selected now.
void RuleCommand(World& w, QRandomGenerator& rng) {
  // The commands take nothing but the canvas, so the selection may be empty or hold too few
  // students for a rule, and each command has to cope with that.
  switch (rng.bounded(4)) {
    case 0: qvlRuleCommands::KeepSelectedApart(*w.canvas); break;
    case 1: qvlRuleCommands::KeepSelectedTogether(*w.canvas); break;
    case 2: qvlRuleCommands::PinSelected(*w.canvas); break;
    default: qvlRuleCommands::UnpinSelected(*w.canvas); break;
  }
}

// The options are drawn as for an automatic distribution: each field half of the time and each
// section three times in four, with an odd seed and a budget from 1 to 400. Here the evening out
// runs by itself, without a fill before it.
void EvenOut(World& w, QRandomGenerator& rng) {
  static const QStringList kBalancing = {"GENDER", "ETHNICITY", "HOME_ROOM"};
  qvlEvenOutOptions options;
  for (const QString& f : kBalancing)
    if (rng.bounded(2)) options.balancingFields << f;
  options.matchHouse = rng.bounded(2);
  options.matchTeam = rng.bounded(3) == 0;
  for (const auto& s : w.canvas->GetSectionsForCurrentPage())
    if (rng.bounded(4) != 0) options.sections.push_back(s);
  options.seed = rng.generate64() | 1u;
  options.budget = 1 + qint64(rng.bounded(400));
  qvlEvenOutSections(*w.canvas, w.document->pSchedulingForNextYear).Run(options);
}

// Versions are named from a short list so that names meet: a taken name is
// refused, a missing one is reported, as in the versions window.
QString VersionName(QRandomGenerator& rng) {
  // The first two names differ only in case and a closing blank, which brings in names that are
  // nearly the same.
  static const QStringList kNames = {"Monday", "monday ", "Draft 2", "After the fill", "current"};
  return PickText(kNames, rng);
}
QString ExistingVersionName(const World& w, QRandomGenerator& rng) {
  // The pointer is tested before the list is asked, since a document may have no versions object.
  // When versions exist, four draws in five take one of their names, and the rest fall back to the
  // short list, where a name may be unknown.
  if (w.document->pVersions && !w.document->pVersions->IsEmpty() && rng.bounded(5) != 0) {
    const auto& items = w.document->pVersions->Items();
    return items[rng.bounded(quint32(items.size()))]->name;
  }
  return VersionName(rng);
}

void VersionCommand(World& w, QRandomGenerator& rng) {
  switch (rng.bounded(4)) {
    case 0: {
      // A fixed time and person: the saved text must not depend on the clock.
      const QDateTime when = QDateTime(QDate(2026, 5, 4), QTime(9, 30), Qt::UTC).addSecs(qint64(rng.bounded(86400)));
      // The offset is 0 to 86399 seconds, so all the saved times lie within one day, and a later
      // save may bear an earlier time.
      qvlVersions::Save(*w.document, VersionName(rng), when, QStringLiteral("tester"));
      break;
    }
    case 1: qvlVersions::Restore(*w.document, ExistingVersionName(w, rng)); break;
    case 2: qvlVersions::Rename(*w.document, ExistingVersionName(w, rng), VersionName(rng)); break;
    default: qvlVersions::Delete(*w.document, ExistingVersionName(w, rng)); break;
  }
}

// The rules window's Delete and Edit Note, on rules drawn by position.
void RuleListCommand(World& w, QRandomGenerator& rng) {
  // The count is read once, before the draws, and serves as the bound for every position. With no
  // rules there is nothing to draw from.
  const qsizetype count = w.canvas->PlacementRules().Count();
  if (count == 0) return;
  // The notes include an empty one, one with blanks at its ends and two that differ only in case.
  static const QStringList kNotes = {"", "fought in May", "  twins\t", "parents asked", "Fought in May"};
  if (rng.bounded(2)) {
    std::vector<int> positions;
    // One to three positions are drawn, counted from 0. They are neither sorted nor made distinct,
    // so a list such as 4, 0, 4 can reach DeleteRules.
    for (int n = 1 + int(rng.bounded(3)); n > 0; --n) positions.push_back(int(rng.bounded(quint32(count))));
    qvlRuleCommands::DeleteRules(*w.canvas, positions);
  } else {
    qvlRuleCommands::EditNote(*w.canvas, int(rng.bounded(quint32(count))), PickText(kNotes, rng));
  }
}

// A small rule file over students and sections of the current page; now and
// then a line names a student the document lacks, and nothing is imported.
void ImportRules(World& w, QRandomGenerator& rng) {
  const auto sections = w.canvas->GetSectionsForCurrentPage();
  // Students are gathered from the free canvas and from the page's sections. Those inside groups
  // are not included.
  std::vector<StudentPtr> students = Loose(w);
  for (const auto& s : sections)
    for (qint64 n = 1; n <= s->CountContainedObjects(); ++n)
      if (auto st = std::dynamic_pointer_cast<qvlStudentObject>(s->GetObject(n))) students.push_back(st);
  // Three students must be there, but a, b and c are drawn separately, so one line can still name
  // the same student twice.
  if (students.size() < 3) return;
  auto number = [&](QRandomGenerator& r) { return (*Pick(students, r))->GetStudentNumber(); };
  QByteArray file = "# rules\n";
  // One to four rule lines follow the heading, each with its fields parted by tabs and its student
  // numbers by commas.
  for (int lines = 1 + int(rng.bounded(4)); lines > 0; --lines) {
    const QString a = number(rng), b = number(rng), c = number(rng);
    switch (rng.bounded(5)) {
      case 0: file += QStringLiteral("apart\t%1,%2\tfrom a file\n").arg(a, b).toUtf8(); break;
      case 1: file += QStringLiteral("together\t%1,%2,%3\n").arg(a, b, c).toUtf8(); break;
      case 2:
        // A page without sections has no key to write, so the line is left out, and the text may
        // end up with nothing but its heading.
        if (const auto* s = Pick(sections, rng))
          file += QStringLiteral("pin\t%1\t%2\n").arg(a, (*s)->GetKey()).toUtf8();
        break;
      case 3:
        if (const auto* s = Pick(sections, rng))
          file += QStringLiteral("out\t%1\t%2\n").arg(a, (*s)->GetKey()).toUtf8();
        break;
      default: file += QStringLiteral("friends\t%1\t%2,%3\n").arg(a, b, c).toUtf8(); break;
    }
  }
  // One import in eight gets this extra line at the end, after the lines drawn above, so the bad
  // line is met last.
  if (rng.bounded(8) == 0) file += "apart\t99999999,1\n";
  qvlRuleCommands::ImportRuleFile(*w.canvas, file);
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays good. The functions sit in an unnamed namespace and can be reached from outside only
// through this list, so a new command needs an entry here. Each must take a World and a generator
// and return nothing.
const std::vector<Command>& Table() {
  static const std::vector<Command> table = {
      {"drag student", DragStudent},
      {"drag picked rows", DragPickedRows},
      {"drag group", DragGroup},
      {"click", ClickSomething},
      {"select students", SelectStudents},
      {"auto-distribute", AutoDistribute},
      {"home-room move", HomeRoomMove},
      {"auto-group", AutoGroup},
      {"auto-layout", AutoLayout},
      {"switch page", SwitchPage},
      {"delete key", KeyboardDelete},
      {"add section", AddSection},
      {"edit section", EditSection},
      {"section list command", SectionListCommand},
      {"make dependent only", MakeDependentOnly},
      {"undelete student", UndeleteStudent},
      {"student details", StudentDetails},
      {"rename group", RenameGroup},
      {"rule command", RuleCommand},
      {"even out sections", EvenOut},
      {"version command", VersionCommand},
      {"rule list command", RuleListCommand},
      {"import rules", ImportRules},
  };
  return table;
}

}  // namespace Sequences
