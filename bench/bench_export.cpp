// The export of a school-sized document: 10,000 students on 13 pages of 40
// sections, 200 dependent-only records each listed by several sections.
// Building the Sections and CC texts (walk included), the ScheduleCC text,
// all class lists, and opening each preview with its rows.

#include "BenchSupport.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlExportFiles.h"
#include "qvlGlobals.h"
#include "qvlNewDocument.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "win_ExportPreview.h"
#include "zelk_PS.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include <algorithm>
#include <cstdio>

namespace {

// One document is built once and shared by five rounds, and each round times five stages and keeps
// the best of each. The first two build export records and turn them into text, with a flag on the
// document set before each build to tell the schedule side from the other. The third writes the
// class lists from the canvas's sections, and the last two open a preview window and fill it. Row
// and character counts are taken outside the timers and only printed.
constexpr int kPages = 13, kSectionsPerPage = 40, kStudents = 10000, kDependents = 200, kRounds = 5;

std::unique_ptr<qvlDocument> SchoolDocument() {
  auto document = qvlNewDocument();
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  for (int t = 0; t < 4; ++t)
    document->pTermsLookupDict.Set(QString::number(3500 + t),
                                   std::make_shared<zelk_PS::Term>(3500 + t, QStringLiteral("T"), QStringLiteral("T"),
                                                                   35, QDate(2025, 8 + t, 1), QDate(2026, 6, 30)));
  // Ids from 90000 keep clear of the ordinary sections, which use 10000 to 10519.
  for (int d = 0; d < kDependents; ++d) {
    auto record = std::make_shared<zelk_PS::SectionData>(QStringLiteral("DEP%1").arg(d), QStringLiteral("1"));
    record->SetTermID(QString::number(3500 + d % 4));
    record->SetSectionID(QString::number(90000 + d));
    canvas->AddDependentSection(record);
  }
  std::vector<std::shared_ptr<qvlSectionObject>> sections;
  for (int p = 0; p < kPages; ++p) {
    const QString grade = QString::number(p);
    canvas->AddPage(std::make_shared<qvlCanvasPage>(grade, grade));
    for (int k = 0; k < kSectionsPerPage; ++k) {
      // Counts on across pages, from 0 to 519. It also picks the two dependent records below: n =
      // 30 lists DEP30.1 and, as 210 % 200 is 10, DEP10.1.
      const int n = p * kSectionsPerPage + k;
      // The same 40 course names return on every page, so the page's grade, used as section
      // number, is what tells them apart.
      auto record = std::make_shared<zelk_PS::SectionData>(QStringLiteral("C%1").arg(k), grade);
      record->SetGradeLevel(grade);
      record->SetTermID(QString::number(3500 + n % 4));
      record->SetSectionID(QString::number(10000 + n));
      record->SetRoom(QString::number(100 + k));
      record->SetTeacherLastFirst(QStringLiteral("Teacher%1, Pat").arg(n));
      record->SetExpression(QStringLiteral("%1(A)").arg(k % 8 + 1));
      record->SetMaxEnrollment(QStringLiteral("30"));
      // Every dependent record is listed by two or three sections.
      record->SetDependentSecs(QStringLiteral("DEP%1.1, DEP%2.1").arg(n % kDependents).arg((n * 7) % kDependents));
      auto box = qvlSectionObject::Create(10, 10, record);
      canvas->AddSection(box, zelk_IG_Canvas::kDoNotNotify);
      sections.push_back(box);
    }
  }
  for (int i = 0; i < kStudents; ++i) {
    auto fields = std::make_shared<TextDictionary>();
    fields->Set(QStringLiteral("STUDENT_NUMBER"), QString::number(500000 + i));
    fields->Set(QStringLiteral("LAST_NAME"), QStringLiteral("Student%1").arg(i, 5, 10, QLatin1Char('0')));
    fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("Given"));
    // Dealt out in turn over 520 boxes: 10,000 is 19 x 520 + 120, so the first 120 boxes get 20
    // students and the others 19, all under the limit of 30.
    sections[size_t(i) % sections.size()]->AddObject(
        qvlStudentObject::Create(0, 0, i + 1, 1 + i % 2, QStringLiteral("7"), QString(), QString(), fields));
  }
  return document;
}

}  // namespace

int main(int argc, char** argv) {
  // Has to run before QApplication, because the platform is chosen in its constructor.
  Bench::OffscreenUnlessTold();
  QApplication app(argc, argv);
  Bench::StartGlobals();

  auto document = SchoolDocument();
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  const QStringList grades = qvlExport::ExportableGradeLabels(*canvas);
  // Slots 0 to 2 are the Sections and CC texts, the ScheduleCC text and the class lists; 3 and 4
  // are the two previews, filled as 3 + kind.
  double best[5] = {1e9, 1e9, 1e9, 1e9, 1e9};
  qsizetype sizes[3] = {0, 0, 0};
  size_t rows[2] = {0, 0};
  for (int round = 0; round < kRounds; ++round) {
    QElapsedTimer t;
    // Set again each round because the ScheduleCC stage leaves it true.
    document->pExportWillBeForScheduleSide = false;
    t.start();
    auto records = qvlExport::BuildRecords(*document, grades, false);
    const QString sectionsText = records->GetSectionsData(qvlExport::LineEnding::CR);
    const QString ccText = records->GetCCData(qvlExport::LineEnding::CR);
    // The records live until the round ends, so freeing them falls in no timed stage.
    best[0] = std::min(best[0], Bench::Milliseconds(t));
    sizes[0] = sectionsText.size() + ccText.size();
    rows[0] = records->CCRows().size();

    document->pExportWillBeForScheduleSide = true;
    t.restart();
    auto schedule = qvlExport::BuildRecords(*document, grades, false);
    const QString scheduleText = schedule->GetCCData(qvlExport::LineEnding::CRLF);
    best[1] = std::min(best[1], Bench::Milliseconds(t));
    sizes[1] = scheduleText.size();
    rows[1] = schedule->CCRows().size();

    t.restart();
    const QString lists = qvlExport::ClassListText(canvas->GetSectionsForAllPages(), qvlExport::LineEnding::CR);
    best[2] = std::min(best[2], Bench::Milliseconds(t));
    sizes[2] = lists.size();

    // A preview from nothing to painted, as the window opens it.
    for (int kind = 0; kind < 2; ++kind) {
      // The preview is created after this restart, so building the window counts; it is destroyed
      // after the time is taken, so closing does not.
      t.restart();
      std::unique_ptr<ExportPreviewWindow> preview;
      if (kind == 0)
        preview = std::make_unique<win_ExportPreview>(*canvas, document->pTermsLookupDict);
      else
        preview = std::make_unique<win_ExportPreviewScheduleSide>(*canvas, document->pTermsLookupDict);
      qvlExport::AddRecordsForGrades(preview->Records(), *canvas, grades, false);
      preview->UpdateInfoDisplay();
      preview->show();
      // repaint draws the list at once instead of waiting for the event loop; processEvents then
      // handles what show has queued.
      preview->lb_CCRecords->repaint();
      QApplication::processEvents();
      best[3 + kind] = std::min(best[3 + kind], Bench::Milliseconds(t));
    }
  }
  std::printf("bench_export: %d students, %d sections, %d dependent-only records; best of %d rounds\n", kStudents,
              kPages * kSectionsPerPage, kDependents, kRounds);
  // The cast gives %lld the long long it needs, as qsizetype may be another type on some
  // platforms.
  std::printf("  Sections and CC texts (%zu CC rows, %lld chars): %.1f ms (target 100 ms) %s\n", rows[0],
              qlonglong(sizes[0]), best[0], Bench::Verdict(best[0], 100));
  std::printf("  ScheduleCC text (%zu rows, %lld chars):           %.1f ms (target 100 ms) %s\n", rows[1],
              qlonglong(sizes[1]), best[1], Bench::Verdict(best[1], 100));
  std::printf("  all class lists (%lld chars):                     %.1f ms (target 50 ms) %s\n", qlonglong(sizes[2]),
              best[2], Bench::Verdict(best[2], 50));
  std::printf("  Sections and CC preview open:                     %.1f ms (target 300 ms) %s\n", best[3],
              Bench::Verdict(best[3], 300));
  std::printf("  ScheduleCC preview open:                          %.1f ms (target 300 ms) %s\n", best[4],
              Bench::Verdict(best[4], 300));
  return 0;
}
