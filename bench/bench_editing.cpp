// Editing and lookup. The section editor: checking and normalising 10,000
// expressions, and one section edit (the whole command: the full section
// set, the editor filled, checked and saved, the undo step) with its undo
// and redo, on a page of 200 sections with 25 students each.
// Then opening the section and student lists of large documents
// (BenchEditingLists.cpp).

#include "BenchSupport.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlGlobals.h"
#include "qvlNewDocument.h"
#include "qvlSectionCommands.h"
#include "qvlSectionObject.h"
#include "qvlSectionRules.h"
#include "qvlStudentObject.h"
#include "zelk_PS.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

// Times the expression checker and then a section edit with its undo and redo, keeping the best of
// seven rounds, and lastly calls BenchEditingLists. The edit rounds all work on one document,
// built once by PageOfSections. Each takes a snapshot of the canvas before and after the edit,
// outside the edit's timer, and hands both to the undo and redo timing. A failed edit or undo ends
// the rounds, suppresses the edit figures and makes the exit code 1, but the lists are still run.
void BenchEditingLists();

namespace {

constexpr int kExpressions = 10000, kSections = 200, kStudentsPerSection = 25, kRounds = 7;

QStringList Expressions() {
  // Valid and invalid forms as people type them: blanks, lower case,
  // several terms, ranges, stray characters.
  const QStringList shapes = {QStringLiteral("%1(A) %2(B)"),
                              QStringLiteral("%1-%2(A-C) %2(B,D)"),
                              QStringLiteral(" %1 - %2 ( a - c ) 5(B)"),
                              QStringLiteral("%1(AB) %2(C)"),
                              QStringLiteral("%1,%2,3(A,B,C,D,E) 7(F)"),
                              QStringLiteral("(%1) %2(A)"),
                              QStringLiteral("%1\t(%2)"),
                              QStringLiteral("%1-%2(A) %2-%1(B) 9(C-E)")};
  QStringList list;
  list.reserve(kExpressions);
  // Each arg call fills the lowest marker left, everywhere it occurs: i = 7 gives "8-1(A) 1-8(B)
  // 9(C-E)", with one range running backwards. The three cycles of 8, 9 and 7 repeat together
  // after 504 entries.
  for (int i = 0; i < kExpressions; ++i) list << shapes[i % shapes.size()].arg(i % 9 + 1).arg(i % 7 + 1);
  return list;
}

std::unique_ptr<qvlDocument> PageOfSections() {
  auto document = qvlNewDocument();
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  canvas->Open(1600, 1000);
  canvas->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("7"), QStringLiteral("7")));
  canvas->SetCurrentPage(1, false);
  document->pSchoolID = QStringLiteral("12");
  document->pTermsLookupDict.Set(
      QStringLiteral("3500"),
      std::make_shared<zelk_PS::Term>(3500, QStringLiteral("T"), QStringLiteral("T"), 35, std::nullopt, std::nullopt));
  document->pHouses = std::make_shared<zelk_PS::HouseDataList>();
  document->pTeams = std::make_shared<zelk_PS::TeamDataList>();
  for (int c = 0; c < 40; ++c)
    document->pCourses.push_back(std::make_shared<zelk_PS::CourseData>(QString::number(c), QStringLiteral("C%1").arg(c),
                                                                       QStringLiteral("Course %1").arg(c)));
  // Ids start at 1 but names at 0: teacher 1 is Teacher0. The section loop uses the same offset,
  // so id and name agree there: s = 151 gives id 2 and Teacher1.
  for (int t = 0; t < 150; ++t)
    document->pTeachers.push_back(
        std::make_shared<zelk_PS::TeacherData>(t + 1, QString::number(t + 1), QStringLiteral("Teacher%1, Pat").arg(t)));
  int id = 1;
  for (int s = 0; s < kSections; ++s) {
    // Course and section number together are unique: s runs through 40 courses and then raises the
    // number, so s = 41 is C1, section 2, and s = 199 is C39, section 5.
    auto record =
        std::make_shared<zelk_PS::SectionData>(QStringLiteral("C%1").arg(s % 40), QString::number(s / 40 + 1));
    record->SetGradeLevel(QStringLiteral("7"));
    record->SetTermID(QStringLiteral("3500"));
    record->SetRoom(QString::number(100 + s));
    record->SetTeacherID(QString::number(s % 150 + 1));
    record->SetTeacherLastFirst(QStringLiteral("Teacher%1, Pat").arg(s % 150));
    record->SetExpression(QStringLiteral("%1(A)").arg(s % 8 + 1));
    record->SetMaxEnrollment(QStringLiteral("30"));
    record->SetSectionID(QString::number(10000 + s));
    auto box = qvlSectionObject::Create(10 + (s % 10) * 170, 10 + (s / 10) * 420, record);
    box->SetExpanded(true);
    for (int k = 0; k < kStudentsPerSection; ++k, ++id) {
      auto fields = std::make_shared<TextDictionary>();
      fields->Set(QStringLiteral("LAST_NAME"), QStringLiteral("Student%1").arg(id, 5, 10, QLatin1Char('0')));
      fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("Given"));
      box->AddObject(qvlStudentObject::Create(0, 0, id, 1 + id % 2, QStringLiteral("7"), QString(), QString(), fields));
    }
    canvas->AddSection(box, zelk_IG_Canvas::kDoNotNotify);
  }
  // The boxes were added without notification, so their sizes are brought up to date here in one
  // pass, before the undo steps are cleared and the students counted.
  canvas->UpdateDimensionsForAllObjects();
  canvas->ClearUndoCenter();
  canvas->InitializeStudentSanityCount();
  return document;
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before QApplication, which picks its platform plugin when it is constructed.
  Bench::OffscreenUnlessTold();
  QApplication app(argc, argv);
  Bench::StartGlobals();
  Bench::Quiet quiet("bench_editing");

  // ---- the section editor: expressions
  const QStringList expressions = Expressions();
  double bestExpressions = 1e9;
  int valid = 0;
  for (int round = 0; round < kRounds; ++round) {
    QElapsedTimer t;
    t.start();
    // Reset each round, so the printed count is for one pass over the list and not seven.
    valid = 0;
    for (const QString& e : expressions) valid += qvlSectionRules::CheckExpression(e).valid ? 1 : 0;
    bestExpressions = std::min(bestExpressions, Bench::Milliseconds(t));
  }

  // ---- the section editor: one edit of a box, its undo and its redo
  auto document = PageOfSections();
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  // Runs inside the timed edit and is handed to the undo and redo timing as well.
  const auto paint = [canvas] { canvas->RefreshAndUpdate(); };
  double bestEdit = 1e9, bestUndo = 1e9, bestRedo = 1e9;
  bool ok = true;
  for (int round = 0; round < kRounds && ok; ++round) {
    // Steps of 37 pick a different box each round: 1, 38, 75, 112, 149, 186 and 23. The index
    // starts at 1, not 0.
    const auto box = canvas->GetSectionForPage(1, 1 + (round * 37) % kSections);
    const QString before = canvas->Test_GetUndoRedoTestSnapshot();
    // The boxes start with plain numbers as rooms, so R0 to R6 are real changes.
    const QString room = QStringLiteral("R%1").arg(round);
    QElapsedTimer t;
    t.start();
    const auto outcome = qvlSectionCommands::EditSection(*document, qvlSectionCommands::ContextOf(*document, false),
                                                         box, [&room](qvlSectionEditor& e, QString*) {
                                                           e.room = room;
                                                           // Typed with blanks and a lower-case letter, so the
                                                           // timed edit has an expression in need of
                                                           // normalising.
                                                           e.expression = QStringLiteral("1 - 3 (a) 5(B)");
                                                           return e.Save();
                                                         });
    paint();
    const double edit = Bench::Milliseconds(t);
    // Both the outcome and the room on the box are checked, so an edit that did nothing is not
    // recorded as a fast one.
    if (outcome != qvlSectionCommands::kDone || box->GetRoom() != room) {
      std::printf("bench_editing: the edit was not saved\n");
      ok = false;
      break;
    }
    const QString after = canvas->Test_GetUndoRedoTestSnapshot();
    const auto times = Bench::TimeUndoRedo(*canvas, before, after, paint, "bench_editing");
    if (!times) {
      ok = false;
      break;
    }
    bestEdit = std::min(bestEdit, edit);
    bestUndo = std::min(bestUndo, times->undo);
    bestRedo = std::min(bestRedo, times->redo);
  }

  std::printf("bench_editing: best of %d rounds\n", kRounds);
  std::printf("  check and normalise %d expressions (%d valid): %.2f ms (target 50 ms) %s\n", kExpressions, valid,
              bestExpressions, Bench::Verdict(bestExpressions, 50));
  if (ok) {
    std::printf("  edit one section of %d (%d students each):   %.2f ms (target 16 ms) %s\n", kSections,
                kStudentsPerSection, bestEdit, Bench::Verdict(bestEdit, 16));
    std::printf("  undo that edit:                                %.2f ms (target 16 ms) %s\n", bestUndo,
                Bench::Verdict(bestUndo, 16));
    std::printf("  redo that edit:                                %.2f ms (target 16 ms) %s\n", bestRedo,
                Bench::Verdict(bestRedo, 16));
  }

  // ---- the section and student lists
  BenchEditingLists();

  // Set by the edit rounds alone; a missed target only shows in the printed verdict.
  return ok ? 0 : 1;
}
