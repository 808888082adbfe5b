#pragma once
// Growth curves: each command at 3,000, 6,000, 12,000 and 24,000 students on
// a believable document (pages of grades 6 to 8, sections of 24 places, two
// thirds of the students placed), with the growth exponent between the last
// two sizes (1 is linear). A command's time is the best of kRounds rounds of
// as many runs as fill kRoundNs, after one run that is not timed (it warms
// the allocator and caches), so even the times at 24,000 are means of a few
// runs and their ratio means something on a busy machine. Targets: no exponent above 1.3, every
// time at 24,000 under 1 s, the process's peak memory with a 24,000-student
// document under 600 MB. A new command joins with one entry in Curves().

#include "ExampleDocument.h"
#include "SectionFiller.h"
#include "SelectionParameter.h"
#include "qvlAutoDistribute.h"
#include "qvlAutoGroup.h"
#include "qvlAutoLayout.h"
#include "qvlBalanceModel.h"
#include "qvlBalanceScore.h"
#include "qvlDocumentFile.h"
#include "qvlExportFiles.h"
#include "qvlExportRecords.h"
#include "qvlHomeRoomMove.h"
#include "qvlRuleEvaluator.h"
#include "qvlSelectStudents.h"
#include "qvlVersionCommands.h"
#include "qvlVersionCompare.h"
#include "zelk_PS_FieldGroupingOption.h"
#include "zelk_PS_FieldGroupingOptionSet.h"
#include "zelk_UndoCenter.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace ScaleCurves {

struct Subject {
  std::unique_ptr<qvlDocument> document;
  qvlCanvas* canvas = nullptr;
  QString path;  // a saved copy, for open
  // The arrangement after a home-room move of page 1, kept outside the
  // document, for compare.
  std::shared_ptr<const qvlVersion> moved;
};

// One command: run once on the subject, leaving it as it was (undo where the
// command changes the document), so that it can run again.
struct Curve {
  const char* name;
  std::function<void(Subject&)> run;
};

inline void SelectPageStudents(qvlCanvas& canvas) {
  qvlSelectStudentsChoice all;
  all.choice = qvlSelectStudentsChoice::kAll;
  qvlSelectStudents::Run(canvas, all, true);
}

// Auto-distributes every student of the page into its sections with o,
// then undoes the run and the selection.
inline void DistributePageAndUndo(Subject& s, qvlAutoDistributeOptions o) {
  SelectPageStudents(*s.canvas);
  o.sections = s.canvas->GetSectionsForCurrentPage();
  qvlAutoDistribute(*s.canvas, true, 1200).Run(o);
  s.canvas->Undo();
  s.canvas->Undo();
}

inline std::vector<Curve> Curves() {
  return {
      {"open",
       [](Subject& s) {
         auto d = qvlNewDocument();
         (void)qvlDocumentFile::Open(s.path, *d);
       }},
      {"save", [](Subject& s) { (void)qvlDocumentFile::Save(*s.document, s.path); }},
      {"export (both files' text)",
       [](Subject& s) {
         auto builder = qvlExport::BuildRecords(*s.document, qvlExport::ExportableGradeLabels(*s.canvas), false);
         if (builder)
           (void)(builder->GetSectionsData(qvlExport::LineEnding::CR).size() +
                  builder->GetCCData(qvlExport::LineEnding::CR).size());
       }},
      {"class list of a page",
       [](Subject& s) {
         (void)qvlExport::ClassListText(s.canvas->GetSectionsForCurrentPage(), qvlExport::LineEnding::CR).size();
       }},
      {"select students by a value",
       [](Subject& s) {
         qvlSelectStudentsChoice c;
         c.choice = qvlSelectStudentsChoice::kSpecific;
         c.parameter = SelectionParameter(QStringLiteral("GENDER"), 2, QStringLiteral("F"), QString());
         c.includeAssigned = true;
         qvlSelectStudents::Run(*s.canvas, c, true);
         s.canvas->Undo();
       }},
      {"auto-distribute a page (and undo)",
       [](Subject& s) {
         qvlAutoDistributeOptions o;
         o.balancingFields << QStringLiteral("GENDER");
         o.random = SectionFiller::SeededRandom(7);
         DistributePageAndUndo(s, o);
       }},
      {"auto-distribute alphabetically (and undo)",
       [](Subject& s) {
         qvlAutoDistributeOptions o;
         o.fillType = SectionFiller::kFillAlphabetical;
         DistributePageAndUndo(s, o);
       }},
      {"auto-distribute and optimise (and undo)",
       [](Subject& s) {
         qvlAutoDistributeOptions o;
         o.balancingFields << QStringLiteral("GENDER");
         o.random = SectionFiller::SeededRandom(7);
         o.optimise = true;
         o.optimiseSeed = 7;
         DistributePageAndUndo(s, o);
       }},
      {"home-room move of a page (and undo)",
       [](Subject& s) {
         SelectPageStudents(*s.canvas);
         auto o = qvlHomeRoomMove::Options(*s.canvas, qvlHomeRoomMove::HomeRoomField());
         o.random = SectionFiller::SeededRandom(7);
         qvlAutoDistribute(*s.canvas, true, 1200).Run(o);
         s.canvas->Undo();
         s.canvas->Undo();
       }},
      {"auto-group a page by house (and undo)",
       [](Subject& s) {
         SelectPageStudents(*s.canvas);
         qvlAutoGroupOptions o;
         auto set = std::make_shared<zelk_PS::FieldGroupingOptionSet>();
         set->AddGroupingOption(std::make_shared<zelk_PS::FieldGroupingOption>(
             zelk_PS::FieldGroupingOption::kGroupAllRemainingByValue, QString(), QString(),
             zelk_PS::FieldGroupingOption::kSeparateGroupForEachValue));
         o.fields.push_back({QStringLiteral("SCHED_NEXTYEARHOUSE"), set});
         qvlAutoGroup(*s.canvas, true, 1200, s.document->pStudentFieldAliases).Run(o);
         s.canvas->Undo();
         s.canvas->Undo();
       }},
      {"auto-layout of every page (and undo)",
       [](Subject& s) {
         qvlAutoLayoutOptions o;
         o.allPages = true;
         RunAutoLayout(*s.canvas, o, 1200);
         s.canvas->Undo();
       }},
      {"check (rules and balance of every page)",
       [](Subject& s) {
         // What quorvel-cli check works out per page: the hard rules broken,
         // the friend requests met, and per balance value the counts,
         // shares and spread.
         double sum = 0;
         for (qint64 page = 1; page <= s.canvas->CountPages(); ++page) {
           qvlRulePageModel rules(*s.canvas, page);
           sum += double(rules.Evaluator().Violations().size()) + rules.Evaluator().FriendRequestsMet();
           qvlBalanceModel::Input input;
           input.sections = s.canvas->GetSectionsForPage(page);
           input.fields << QStringLiteral("GENDER");
           input.nextYear = s.document->pSchedulingForNextYear;
           const qvlBalanceModel model(input);
           const qvlBalanceScore score(model.Problem(), model.Problem().section);
           for (int f = 0; f < model.Problem().fieldCount; ++f)
             for (int v = 0; v < model.Problem().valueCount[size_t(f)]; ++v) {
               for (int k = 0; k < model.Problem().sectionCount; ++k)
                 sum += score.Count(f, v, k) + score.Share(f, v, k);
               sum += score.Spread(f, v);
             }
         }
         if (sum < 0) std::abort();
       }},
      {"compare the document with a version",
       [](Subject& s) {
         const auto current = qvlVersions::VersionNamed(*s.document, qvlVersions::CurrentName(), nullptr);
         if (!current || qvlVersions::Compare(*s.document, *s.moved, *current).Text().isEmpty()) std::abort();
       }},
  };
}

inline double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Builds the document of n students and its saved copy in dir.
inline bool Prepare(Subject& s, int n, const QTemporaryDir& dir) {
  // Sections enough for everyone placed: 24 places each, three pages.
  s.document = MakeExampleDocument(n, n / 3 / 16 + 1, 6, 8, QStringLiteral("Scale School"));
  s.canvas = static_cast<qvlCanvas*>(s.document->Canvas());
  s.canvas->Open(1200, 900);
  s.canvas->SetCurrentPage(1, false);
  s.canvas->UpdateDimensionsForAllObjects();
  s.canvas->ClearUndoCenter();
  s.canvas->UndoCenter()->SetMaxUndo(1000);
  s.path = dir.filePath(QStringLiteral("scale.qvrl"));
  if (!qvlDocumentFile::Save(*s.document, s.path).ok) return false;
  {
    SelectPageStudents(*s.canvas);
    auto o = qvlHomeRoomMove::Options(*s.canvas, qvlHomeRoomMove::HomeRoomField());
    o.random = SectionFiller::SeededRandom(7);
    qvlAutoDistribute(*s.canvas, true, 1200).Run(o);
    s.moved = std::make_shared<const qvlVersion>(
        qvlVersions::Capture(*s.document, QStringLiteral("moved"), QDateTime::currentDateTimeUtc(), QString()));
    s.canvas->Undo();
    s.canvas->Undo();
  }
  return true;
}

// Runs one curve's command runs times at n students, for a profiler: run it
// under callgrind with --toggle-collect='*ScaleCurves*Profiled*' to count
// the command alone.
[[gnu::noinline]] inline void Profiled(const Curve& curve, Subject& s, int runs) {
  for (int i = 0; i < runs; ++i) curve.run(s);
}

// Profiles the curve whose name begins with name; false when there is none.
inline bool RunOne(const char* name, int n, int runs) {
  QTemporaryDir dir;
  for (const auto& curve : Curves())
    if (std::strncmp(curve.name, name, std::strlen(name)) == 0) {
      Subject s;
      if (!Prepare(s, n, dir)) return false;
      QElapsedTimer t;
      t.start();
      Profiled(curve, s, runs);
      std::printf("bench_scale: ran %s %d times at %d students, %.3f ms a run\n", curve.name, runs, n,
                  double(t.nsecsElapsed()) / 1e6 / std::max(runs, 1));
      return true;
    }
  return false;
}

constexpr int kRounds = 5;
constexpr qint64 kRoundNs = 250'000'000;

// Runs every curve and prints it; false when a target was missed.
inline bool Run() {
  const int sizes[] = {3000, 6000, 12000, 24000};
  const auto curves = Curves();
  std::vector<std::vector<double>> ms(curves.size(), std::vector<double>(std::size(sizes), 0));
  QTemporaryDir dir;
  double peakAt24 = 0;
  for (size_t k = 0; k < std::size(sizes); ++k) {
    const int n = sizes[k];
    Subject s;
    if (!Prepare(s, n, dir)) return false;
    for (size_t c = 0; c < curves.size(); ++c) {
      curves[c].run(s);  // warm-up, not timed
      double best = 1e300;
      for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer t;
        t.start();
        int runs = 0;
        do {
          curves[c].run(s);
          ++runs;
        } while (t.nsecsElapsed() < kRoundNs);
        best = std::min(best, double(t.nsecsElapsed()) / 1e6 / runs);
      }
      ms[c][k] = best;
    }
    if (n == 24000) peakAt24 = PeakMegabytes();
  }
  bool ok = true;
  std::printf(
      "bench_scale curves: ms at 3,000 / 6,000 / 12,000 / 24,000 students; exponent 12,000->24,000 "
      "(target <= 1.3); time at 24,000 (target < 1000 ms)\n");
  for (size_t c = 0; c < curves.size(); ++c) {
    const double exponent = std::log2(ms[c][3] / std::max(ms[c][2], 1e-9));
    const bool good = exponent <= 1.3 && ms[c][3] < 1000;
    ok = ok && good;
    std::printf("bench_scale: %-40s %9.3f %9.3f %9.3f %9.3f  exponent %.2f  %s\n", curves[c].name, ms[c][0], ms[c][1],
                ms[c][2], ms[c][3], exponent, good ? "OK" : "MISSED");
  }
  std::printf("bench_scale: peak memory with a 24,000-student document %.0f MB (target < 600 MB) %s\n", peakAt24,
              peakAt24 < 600 ? "OK" : "MISSED");
  return ok && peakAt24 < 600;
}

}  // namespace ScaleCurves
