// The optimised SectionFiller against the plain form of the placement rules
// of docs/placement.md (FillerReference.h): for many seeds and random inputs, the complete
// results must be identical: the shuffled and sorted queues, the capacity
// counts and check, every section's rows (so every student's section, and
// among equal row texts the order they arrived), the leftover list in order,
// the final section order, the counts and the return codes.

#include "FillerFixtures.h"
#include "FillerReference.h"
#include "TestRunner.h"

#include <QTest>

using namespace FillerTest;

namespace {

// What one run leaves behind, taken down as positions in the world instead of pointers. The two
// runs fill separate copies of a world, so their objects have different addresses, and only
// positions can be compared between them.
struct Outcome {
  QList<qint64> original;
  QList<qint64> queue;
  Dictionary<qint64> slotCounts;
  Dictionary<qint64> studentCounts;
  bool hasSpace = false;
  // Both start at -1, a value DoFill does not return in these tests: 0 stands for a fill that ran
  // and 1 for a repeated call.
  qint64 firstFill = -1;
  qint64 secondFill = -1;
  qint64 assigned = 0;
  QList<qint64> leftovers;
  QList<qint64> sectionOrder;
  QList<QList<qint64>> rows;  // per section of the world, the students listed
};

// Turns a list of students into their positions in the world. A null entry becomes -1, so a gap
// kept by one filler and dropped by the other shows up as a difference.
template <class Students>
QList<qint64> Indices(const World& w, const Students& students) {
  const auto index = w.StudentIndex();
  QList<qint64> out;
  for (const auto& s : students) out << (s ? index.at(s.get()) : -1);
  return out;
}

QList<qint64> SectionIndices(const World& w, const SectionList& sections) {
  QList<qint64> out;
  for (const auto& s : sections) out << w.IndexOf(s.get());
  return out;
}

// Call it after the fill. It walks allSections instead of the list given to the filler, so entry i
// of the rows is the same section in both runs. Positions inside a section count from 1.
void RecordRows(const World& w, Outcome& o) {
  const auto index = w.StudentIndex();
  for (const auto& section : w.allSections) {
    QList<qint64> rows;
    for (qint64 n = 1; n <= section->CountContainedObjects(); ++n) rows << index.at(section->GetStudent(n).get());
    o.rows << rows;
  }
}

// Picks one of the four constructor forms by the world's two dictionary flags, so random worlds
// cover each mix of list and dictionary. The shuffle is seeded from the world, which lets the
// reference repeat the same draws.
std::unique_ptr<SectionFiller> MakeOptimised(const World& w) {
  const auto random = SectionFiller::SeededRandom(w.shuffleSeed);
  if (w.sectionsAsDictionary && w.studentsAsDictionary)
    return std::make_unique<SectionFiller>(w.fillType, w.matchType, AsDictionary(AsObjects(w.givenSections)),
                                           AsDictionary(AsObjects(w.givenStudents)), w.nextYear, random);
  if (w.sectionsAsDictionary)
    return std::make_unique<SectionFiller>(w.fillType, w.matchType, AsDictionary(AsObjects(w.givenSections)),
                                           w.givenStudents, w.nextYear, random);
  if (w.studentsAsDictionary)
    return std::make_unique<SectionFiller>(w.fillType, w.matchType, w.givenSections,
                                           AsDictionary(AsObjects(w.givenStudents)), w.nextYear, random);
  return std::make_unique<SectionFiller>(w.fillType, w.matchType, w.givenSections, w.givenStudents, w.nextYear, random);
}

Outcome RunOptimised(const World& w) {
  Outcome o;
  auto filler = MakeOptimised(w);
  // The shuffled list, the queue and the counts are read before DoFill, so they show what the
  // constructor prepared and not what a fill made of it.
  o.original = Indices(w, filler->GetOriginalStudents());
  o.queue = Indices(w, filler->GetSortedStudents());
  o.slotCounts = filler->SectionSlotCounts();
  o.studentCounts = filler->StudentCounts();
  o.hasSpace = filler->HasSpaceForStudents();
  o.firstFill = filler->DoFill(w.balancingFields, w.overFill, w.homeRoomField);
  // The same call again: it must report that the fill has already run. The leftovers, section
  // order and rows are read after it, so a second call that moved anyone would show there too.
  o.secondFill = filler->DoFill(w.balancingFields, w.overFill, w.homeRoomField);
  o.assigned = filler->CountAssignedStudents();
  o.leftovers = Indices(w, filler->GetLeftoverStudents());
  o.sectionOrder = SectionIndices(w, filler->GetSections());
  RecordRows(w, o);
  return o;
}

// Takes the same readings in the same order as RunOptimised. The reference has one list form only,
// so a world that asks for dictionaries first sends its lists through ThroughDictionary.
Outcome RunReference(const World& w) {
  Outcome o;
  // Held by a shared pointer because the lambda below may be copied with the function object that
  // wraps it. All copies then draw from one sequence, where a generator captured by value would
  // restart in each copy.
  auto generator = std::make_shared<QRandomGenerator>(w.shuffleSeed);
  const SectionList sections = w.sectionsAsDictionary ? ThroughDictionary(w.givenSections) : w.givenSections;
  const StudentList students = w.studentsAsDictionary ? ThroughDictionary(w.givenStudents) : w.givenStudents;
  ReferenceFiller filler(w.fillType, w.matchType, sections, students, w.nextYear,
                         [generator](quint32 bound) { return generator->bounded(bound); });
  o.original = Indices(w, filler.pOriginalStudents);
  o.queue = Indices(w, filler.pSortedStudents);
  o.slotCounts = filler.pSectionSlotCounts;
  o.studentCounts = filler.pStudentCounts;
  o.hasSpace = filler.HasSpaceForStudents();
  o.firstFill = filler.DoFill(w.balancingFields, w.overFill, w.homeRoomField);
  o.secondFill = filler.DoFill(w.balancingFields, w.overFill, w.homeRoomField);
  o.assigned = filler.pAssignedStudents;
  o.leftovers = Indices(w, filler.pLeftoverStudents);
  o.sectionOrder = SectionIndices(w, filler.pSections);
  RecordRows(w, o);
  return o;
}

// Match names of type 3 join house and team with a tab. It is shown as a bar, so five places for
// Red and A read "[Red|A]=5" in a failure message.
QString Describe(const Dictionary<qint64>& d) {
  QStringList parts;
  for (const auto& e : d)
    parts << QStringLiteral("[%1]=%2").arg(QString(e.key).replace(QLatin1Char('\t'), QLatin1Char('|'))).arg(e.value);
  return parts.join(QLatin1Char(' '));
}

// Empty when equal, else what differs first.
QString Difference(const Outcome& a, const Outcome& b) {
  const auto list = [](const QList<qint64>& l) {
    QStringList t;
    for (qint64 v : l) t << QString::number(v);
    return t.join(QLatin1Char(','));
  };
  // The checks follow the filler's own stages: shuffle, sort, counts, fill. An early difference
  // usually causes later ones, so the first one found is the one worth reporting.
  if (a.original != b.original)
    return QStringLiteral("original order: %1 vs %2").arg(list(a.original), list(b.original));
  if (a.queue != b.queue) return QStringLiteral("queue: %1 vs %2").arg(list(a.queue), list(b.queue));
  if (!(a.slotCounts == b.slotCounts))
    return QStringLiteral("slot counts: %1 vs %2").arg(Describe(a.slotCounts), Describe(b.slotCounts));
  if (!(a.studentCounts == b.studentCounts))
    return QStringLiteral("student counts: %1 vs %2").arg(Describe(a.studentCounts), Describe(b.studentCounts));
  if (a.hasSpace != b.hasSpace) return QStringLiteral("HasSpaceForStudents: %1 vs %2").arg(a.hasSpace).arg(b.hasSpace);
  if (a.firstFill != b.firstFill || a.secondFill != b.secondFill) return QStringLiteral("DoFill results");
  if (a.assigned != b.assigned) return QStringLiteral("assigned: %1 vs %2").arg(a.assigned).arg(b.assigned);
  if (a.leftovers != b.leftovers)
    return QStringLiteral("leftovers: %1 vs %2").arg(list(a.leftovers), list(b.leftovers));
  if (a.sectionOrder != b.sectionOrder)
    return QStringLiteral("section order: %1 vs %2").arg(list(a.sectionOrder), list(b.sectionOrder));
  // Indexing b by a's size relies on both worlds having the same number of sections, which holds
  // because they come from the same seed and shape.
  for (qsizetype i = 0; i < a.rows.size(); ++i)
    if (a.rows[i] != b.rows[i])
      return QStringLiteral("rows of section %1: %2 vs %3").arg(i).arg(list(a.rows[i]), list(b.rows[i]));
  return {};
}

QString WorldSummary(const World& w) {
  return QStringLiteral("fill %1 match %2 nextYear %3 overFill %4 fields [%5] sections %6 students %7 dict %8/%9")
      .arg(w.fillType)
      .arg(w.matchType)
      .arg(w.nextYear)
      .arg(w.overFill)
      .arg(w.balancingFields.join(QLatin1Char('|')))
      .arg(w.allSections.size())
      .arg(w.givenStudents.size())
      .arg(w.sectionsAsDictionary)
      .arg(w.studentsAsDictionary);
}

}  // namespace

class FillerEquivalenceTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { UseFixedMeasurer(); }

  // The seed ranges 1 to 2000, 100000 to 100299 and 200000 to 200023 do not overlap, so no world
  // is tried twice. The number of worlds falls as their size grows.
  void sameResultsAsThePlainTranscription_data() {
    QTest::addColumn<quint32>("firstSeed");
    QTest::addColumn<int>("seeds");
    QTest::addColumn<int>("maxSections");
    QTest::addColumn<int>("maxStudents");
    QTest::addColumn<bool>("oddInputs");
    QTest::newRow("small worlds, odd inputs") << 1u << 2000 << 8 << 30 << true;
    QTest::newRow("medium worlds, odd inputs") << 100000u << 300 << 25 << 120 << true;
    QTest::newRow("larger worlds") << 200000u << 24 << 60 << 500 << false;
  }
  void sameResultsAsThePlainTranscription() {
    QFETCH(quint32, firstSeed);
    QFETCH(int, seeds);
    QFETCH(int, maxSections);
    QFETCH(int, maxStudents);
    QFETCH(bool, oddInputs);
    WorldShape shape;
    shape.maxSections = maxSections;
    shape.maxStudents = maxStudents;
    shape.oddInputs = oddInputs;
    // Totals over all seeds of a row. They guard against worlds so empty that equal results would
    // prove nothing: on average more than one student per world must be placed, and at least one
    // must be left over.
    int placed = 0, leftover = 0;
    for (int k = 0; k < seeds; ++k) {
      const quint32 seed = firstSeed + quint32(k);
      // Two worlds from one seed, because a fill adds students to the sections. On a shared world
      // the second filler would start from the sections the first one had filled.
      const World a = MakeWorld(seed, shape);
      const World b = MakeWorld(seed, shape);
      const Outcome optimised = RunOptimised(a);
      const Outcome reference = RunReference(b);
      const QString diff = Difference(optimised, reference);
      // A failure leaves the test at this seed, and the message carries the seed and the world's
      // settings, which is enough to build the same world again.
      QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("seed %1 (%2): %3").arg(seed).arg(WorldSummary(a), diff)));
      placed += int(optimised.assigned);
      leftover += int(optimised.leftovers.size());
    }
    // The worlds exercise both outcomes.
    QVERIFY(placed > seeds);
    QVERIFY(leftover > 0);
  }
};

// The .moc file is included below because the Q_OBJECT class is declared in a source file and not
// in a header.
QVL_TEST_CLASS(FillerEquivalenceTest)
#include "tst_FillerEquivalence.moc"
