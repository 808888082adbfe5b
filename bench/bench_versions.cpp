// Versions kept inside a 10,000-student document (5 pages, two thirds of
// the students in sections, the rest in a group per page), each version
// after another 500 students changed sections:
// - what 20 versions add to the file's bytes (target at most 2 MB) and to
//   opening it, parsing included (target at most 40 ms);
// - saving a version and undoing it, restoring one and undoing it (each
//   pair under 50 ms);
// - comparing two versions (under 50 ms).
// Times are medians of several rounds.

#include "BenchSupport.h"
#include "ExampleDocument.h"
#include "qvlDocumentFileText.h"
#include "qvlVersion.h"
#include "qvlVersionCommands.h"
#include "qvlVersionCompare.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kRounds = 7;
constexpr int kVersions = 20;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Moves count students, each from a section to another section of its page.
void Shuffle(qvlCanvas& canvas, std::mt19937& random, int count) {
  for (int moved = 0; moved < count;) {
    const qint64 page = 1 + qint64(random() % quint32(canvas.CountPages()));
    const auto sections = canvas.GetSectionsForPage(page);
    const auto& from = sections[random() % sections.size()];
    const auto& to = sections[random() % sections.size()];
    if (from == to || from->CountContainedObjects() == 0) continue;
    const auto s = from->GetStudent(1 + qint64(random() % quint64(from->CountContainedObjects())));
    from->RemoveObject(from->PositionOf(s.get()));
    to->AddObject(s);
    ++moved;
  }
}

double OpenMs(const QByteArray& bytes) {
  std::vector<double> times;
  for (int r = 0; r < kRounds; ++r) {
    QElapsedTimer t;
    t.start();
    auto document = qvlNewDocument();
    const auto result = document->BuildFromFileContents(qvlDocumentFileText::FromFileBytes(bytes));
    times.push_back(Bench::Milliseconds(t));
    if (!result.ok) std::printf("bench_versions: the file did not open\n");
  }
  return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  Bench::Quiet quiet;
  auto document = MakeExampleDocument(10000, 90, 6, 10, QStringLiteral("Bench School"));
  auto& canvas = *static_cast<qvlCanvas*>(document->Canvas());
  std::mt19937 random(2027);

  const QByteArray plain = qvlDocumentFileText::ToFileBytes(document->CreateFileContents());
  const QDateTime start(QDate(2027, 1, 4), QTime(9, 0), Qt::UTC);
  for (int v = 0; v < kVersions; ++v) {
    Shuffle(canvas, random, 500);
    qvlVersions::Save(*document, QStringLiteral("Version %1").arg(v + 1), start.addSecs(3600 * v),
                      QStringLiteral("bench"));
  }
  const QByteArray with = qvlDocumentFileText::ToFileBytes(document->CreateFileContents());
  const double addedMB = double(with.size() - plain.size()) / (1024.0 * 1024.0);
  std::printf("bench_versions: placed per version %lld of 10000\n",
              static_cast<long long>(document->pVersions->Items().back()->CountPlaced()));
  std::printf("bench_versions: file %lld bytes without versions, %lld with %d: %.2f MB added (target <= 2 MB) %s\n",
              static_cast<long long>(plain.size()), static_cast<long long>(with.size()), kVersions, addedMB,
              addedMB <= 2.0 ? "OK" : "MISSED");
  const double openPlain = OpenMs(plain), openWith = OpenMs(with);
  std::printf("bench_versions: open %.1f ms without versions, %.1f ms with: %.1f ms added (target <= 40 ms) %s\n",
              openPlain, openWith, openWith - openPlain, Bench::Verdict(openWith - openPlain, 40.0001));

  std::vector<double> save, saveUndo, restore, restoreUndo, compare;
  for (int r = 0; r < kRounds; ++r) {
    QElapsedTimer t;
    t.start();
    qvlVersions::Save(*document, QStringLiteral("Timed"), start, QStringLiteral("bench"));
    save.push_back(Bench::Milliseconds(t));
    t.restart();
    canvas.Undo();
    saveUndo.push_back(Bench::Milliseconds(t));

    Shuffle(canvas, random, 2000);  // a fifth of the students away from where version 1 has them
    t.restart();
    const auto restored = qvlVersions::Restore(*document, QStringLiteral("Version 1"));
    restore.push_back(Bench::Milliseconds(t));
    if (!restored.changed) std::printf("bench_versions: the restore changed nothing\n");
    t.restart();
    canvas.Undo();
    restoreUndo.push_back(Bench::Milliseconds(t));

    const auto& items = document->pVersions->Items();
    t.restart();
    const auto comparison = qvlVersions::Compare(*document, *items[0], *items[kVersions - 1]);
    compare.push_back(Bench::Milliseconds(t));
    if (comparison.pages.empty()) std::printf("bench_versions: nothing compared\n");
  }
  const double saveMs = Median(save), saveUndoMs = Median(saveUndo);
  const double restoreMs = Median(restore), restoreUndoMs = Median(restoreUndo), compareMs = Median(compare);
  std::printf("bench_versions: save %.1f ms + undo %.1f ms = %.1f ms (target < 50 ms) %s\n", saveMs, saveUndoMs,
              saveMs + saveUndoMs, Bench::Verdict(saveMs + saveUndoMs, 50));
  std::printf("bench_versions: restore (2000 moved back) %.1f ms + undo %.1f ms = %.1f ms (target < 50 ms) %s\n",
              restoreMs, restoreUndoMs, restoreMs + restoreUndoMs, Bench::Verdict(restoreMs + restoreUndoMs, 50));
  std::printf("bench_versions: compare two versions %.1f ms (target < 50 ms) %s\n", compareMs,
              Bench::Verdict(compareMs, 50));
  return 0;
}
