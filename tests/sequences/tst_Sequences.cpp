// Long random sequences of user commands on generated documents. After each
// step the document saves and opens to the same text; after the sequence,
// undoing every step gives back the text before the first command and
// redoing every step the text after the last. A failure names the seed and
// the shortest failing prefix of commands; QVL_SEQUENCE_SEEDS (a count, or
// a first:count pair) and QVL_SEQUENCE_STEPS replay or widen a run, which is
// how scripts/soak runs many seeds.

#include "SequenceCommands.h"
#include "SequenceWorld.h"
#include "TestRunner.h"
#include "qvlDocumentFileText.h"

#include <QFile>
#include <QTest>

#include <cstdio>
#include <optional>

namespace Sequences {
namespace {

// What went wrong with a run, or nothing.
struct Failure {
  qsizetype step = 0;  // commands run when it was seen
  QString what;
  bool atEnd = false;  // seen by a check of the whole sequence
};
Failure AtEnd(int steps, const QString& what) { return Failure{steps, what, true}; }

// With QVL_SEQUENCE_DUMP=STEM, the expected and the actual text of a
// mismatch go to STEM.expected and STEM.actual, for a diff by hand.
void Dump(const QString& expected, const QString& actual) {
  if (!qEnvironmentVariableIsSet("QVL_SEQUENCE_DUMP")) return;
  const QString stem = qEnvironmentVariable("QVL_SEQUENCE_DUMP");
  for (const auto& [suffix, t] : {std::pair{".expected", &expected}, std::pair{".actual", &actual}}) {
    QFile f(stem + QLatin1String(suffix));
    if (f.open(QIODevice::WriteOnly)) f.write(t->toUtf8());
  }
}

// The text a document saves after opening text. Opening counts itself in
// the document's load counts; those are set back to the saved document's so
// that nothing but the objects can differ.
QString OpenedAndSaved(const QString& text, const qvlDocument& saved) {
  auto fresh = qvlNewDocument();
  const auto loaded = fresh->BuildFromFileContents(text);
  if (!loaded.ok) return QStringLiteral("<not opened: %1>").arg(loaded.message);
  fresh->pLoadCountBad = saved.pLoadCountBad;
  fresh->pLoadCountEmpty = saved.pLoadCountEmpty;
  fresh->pLoadCountTotal = saved.pLoadCountTotal;
  const QString again = fresh->CreateFileContents();
  if (again != text) Dump(text, again);
  return again;
}

struct Run {
  quint32 seed;
  int maxStudents;
  QStringList names;  // the commands run, in order

  // Runs at most steps commands; checks the file after each when asked, and
  // the undo and redo of the whole prefix at the end.
  std::optional<Failure> Go(int steps, bool checkEachStep) {
    World w(seed, maxStudents);
    QRandomGenerator rng(seed ^ 0x9e3779b9u);
    const auto& table = Table();
    const QString before = w.Text();
    if (qvlDocumentFileText::CheckChecksum(before) != qvlDocumentFileText::ChecksumState::Good)
      return Failure{0, QStringLiteral("the generated document's text does not carry its own checksum")};
    if (checkEachStep && OpenedAndSaved(before, *w.document) != before)
      return Failure{0, QStringLiteral("the generated document does not open to the same text")};
    names.clear();
    // The text after each step, by the number of undo steps then recorded:
    // undoing back to n steps must give the text of the last step that left n.
    // A page switch records two steps (the selection, then the page): the
    // text between them is not known and not compared.
    std::vector<std::optional<QString>> textAt{before};
    std::vector<QString> commandOf{QString()};
    for (int i = 0; i < steps; ++i) {
      const auto& command = table[rng.bounded(quint32(table.size()))];
      names << QString::fromLatin1(command.name);
      const qint64 countBefore = w.canvas->CountAllStudentsIncludingDeletedForAllPages();
      const int recordedBefore = w.canvas->UndoStackCount();
      const QString textBefore = checkEachStep ? w.Text() : QString();
      command.run(w, rng);
      const int recordedNow = w.canvas->UndoStackCount();
      if (w.canvas->CountAllStudentsIncludingDeletedForAllPages() != countBefore)
        return Failure{i + 1, QStringLiteral("the number of students changed")};
      if (recordedNow < recordedBefore) return Failure{i + 1, QStringLiteral("a command took undo steps away")};
      const QString text = w.Text();
      // A command that records nothing changes nothing.
      if (checkEachStep && recordedNow == recordedBefore && text != textBefore) {
        Dump(textBefore, text);
        return Failure{i + 1, QStringLiteral("%1 changed the document without an undo step").arg(names.last())};
      }
      // The command alone: undoing its steps gives the text before it,
      // redoing them the text after it.
      if (checkEachStep && recordedNow > recordedBefore) {
        for (int n = recordedNow; n > recordedBefore; --n) w.canvas->Undo();
        if (const QString undone = w.Text(); undone != textBefore) {
          Dump(textBefore, undone);
          return Failure{i + 1, QStringLiteral("undoing %1 did not give the text before it").arg(names.last())};
        }
        for (int n = recordedBefore; n < recordedNow; ++n) w.canvas->Redo();
        if (const QString redone = w.Text(); redone != text) {
          Dump(text, redone);
          return Failure{i + 1, QStringLiteral("redoing %1 did not give the text after it").arg(names.last())};
        }
      }
      if (qvlDocumentFileText::CheckChecksum(text) != qvlDocumentFileText::ChecksumState::Good)
        return Failure{i + 1, QStringLiteral("the saved text does not carry its own checksum")};
      if (checkEachStep && OpenedAndSaved(text, *w.document) != text)
        return Failure{i + 1, QStringLiteral("save and open gave another text")};
      textAt.resize(size_t(recordedNow) + 1);
      commandOf.resize(size_t(recordedNow) + 1);
      for (int n = recordedBefore + 1; n < recordedNow; ++n) textAt[size_t(n)].reset();
      textAt[size_t(recordedNow)] = text;
      if (recordedNow > recordedBefore) commandOf[size_t(recordedNow)] = names.last();
    }
    const QString after = w.Text();
    const int recorded = w.canvas->UndoStackCount();
    for (int n = recorded; n > 0; --n) {
      if (!w.canvas->Undo()) return AtEnd(steps, QStringLiteral("undo of step %1 refused").arg(n));
      if (textAt[size_t(n - 1)] && w.Text() != *textAt[size_t(n - 1)]) {
        Dump(*textAt[size_t(n - 1)], w.Text());
        return AtEnd(
            steps,
            QStringLiteral("undoing step %1 (%2) did not give the text before it").arg(n).arg(commandOf[size_t(n)]));
      }
    }
    if (w.Text() != before) return AtEnd(steps, QStringLiteral("undoing everything did not give the text before"));
    for (int n = 1; n <= recorded; ++n) {
      if (!w.canvas->Redo()) return AtEnd(steps, QStringLiteral("redo of step %1 refused").arg(n));
      if (textAt[size_t(n)] && w.Text() != *textAt[size_t(n)])
        return AtEnd(
            steps,
            QStringLiteral("redoing step %1 (%2) did not give the text after it").arg(n).arg(commandOf[size_t(n)]));
    }
    if (w.Text() != after) return AtEnd(steps, QStringLiteral("redoing everything did not give the text after"));
    if (w.canvas->CountAllStudentsIncludingDeletedForAllPages() != w.canvas->StudentSanityCount())
      return AtEnd(steps, QStringLiteral("undo and redo lost students"));
    return std::nullopt;
  }
};

// The seeds of this run: a few fixed ones, or those the environment names.
std::pair<quint32, int> Seeds() {
  const QByteArray spec = qgetenv("QVL_SEQUENCE_SEEDS");
  if (spec.isEmpty()) return {1, 3};
  const auto parts = spec.split(':');
  if (parts.size() == 2) return {parts[0].toUInt(), parts[1].toInt()};
  return {1, spec.toInt()};
}
int Steps() {
  const int steps = qEnvironmentVariableIntValue("QVL_SEQUENCE_STEPS");
  return steps > 0 ? steps : 200;
}

}  // namespace

class tst_Sequences : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void randomSequencesUndoAndRedoToTheSameText() {
    const auto [first, count] = Seeds();
    const int steps = Steps();
    const int maxStudents = qEnvironmentVariableIsSet("QVL_SEQUENCE_STUDENTS")
                                ? qEnvironmentVariableIntValue("QVL_SEQUENCE_STUDENTS")
                                : 600;
    for (quint32 seed = first; seed < first + quint32(count); ++seed) {
      Run run{seed, maxStudents, {}};
      const auto failure = run.Go(steps, true);
      qInfo("seed %u: %s", seed, failure ? "failed" : "passed");
      if (!failure) continue;
      // A check after a step fails for the first time at that step, so the
      // steps up to it are the shortest failing prefix. A check of the whole
      // sequence (undo and redo everything) is narrowed by halving.
      int shortest = int(failure->step);
      Failure first = *failure;
      Run replay{seed, maxStudents, {}};
      if (failure->atEnd) {
        int lo = 0;  // passes
        while (shortest - lo > 1) {
          const int mid = (lo + shortest) / 2;
          if (const auto f = replay.Go(mid, true)) {
            shortest = mid;
            first = *f;
          } else {
            lo = mid;
          }
        }
      }
      replay.Go(shortest, false);
      QFAIL(qPrintable(QStringLiteral("seed %1 (QVL_SEQUENCE_SEEDS=%1:1 QVL_SEQUENCE_STUDENTS=%2): %3 after step %4; "
                                      "shortest failing prefix, %5 commands: %6")
                           .arg(seed)
                           .arg(maxStudents)
                           .arg(first.what)
                           .arg(first.step)
                           .arg(shortest)
                           .arg(replay.names.join(QStringLiteral(", ")))));
    }
  }

  // The checks themselves must see a broken round trip: a document whose
  // text changes on its way through the file is reported.
  void aChangedTextIsSeen() {
    World w(7, 40);
    const QString text = w.Text();
    QCOMPARE(qvlDocumentFileText::CheckChecksum(text), qvlDocumentFileText::ChecksumState::Good);
    QCOMPARE(OpenedAndSaved(text, *w.document), text);
    QString damaged = text;
    damaged.replace(QStringLiteral("Sequence School"), QStringLiteral("Other School"));
    QVERIFY(OpenedAndSaved(damaged, *w.document) != text);
  }
};

}  // namespace Sequences

using Sequences::tst_Sequences;
QVL_TEST_CLASS(tst_Sequences)
#include "tst_Sequences.moc"
