// The optimised SectionFiller against the plain form of the placement rules
// of docs/placement.md (FillerReference.h): for many seeds and random inputs, the complete
// results must be identical: the shuffled and sorted queues, the capacity
// counts and check, every section's rows (so every student's section, and
// among equal row texts the order they arrived), the leftover list in order,
// the final section order, the counts and the return codes.

#include "CommandFixtures.h"
#include "FillerFixtures.h"
#include "FillerReference.h"
#include "TestRunner.h"
#include "qvlPlacementRules.h"
#include "qvlRuleEvaluator.h"

#include <QTest>

#include <set>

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
  o.original = Indices(w, filler->GetOriginalStudents());
  o.queue = Indices(w, filler->GetSortedStudents());
  o.slotCounts = filler->SectionSlotCounts();
  o.studentCounts = filler->StudentCounts();
  o.hasSpace = filler->HasSpaceForStudents();
  for (const auto& [section, student] : w.addedBeforeFill) section->AddObject(student);
  o.firstFill = filler->DoFill(w.balancingFields, w.overFill, w.homeRoomField);
  o.secondFill = filler->DoFill(w.balancingFields, w.overFill, w.homeRoomField);
  o.assigned = filler->CountAssignedStudents();
  o.leftovers = Indices(w, filler->GetLeftoverStudents());
  o.sectionOrder = SectionIndices(w, filler->GetSections());
  RecordRows(w, o);
  return o;
}

Outcome RunReference(const World& w) {
  Outcome o;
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
  for (const auto& [section, student] : w.addedBeforeFill) section->AddObject(student);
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

// Crowded worlds: many sections, few distinct values and equal maxima, so
// that most choices are ties decided by the section order; small maxima and
// full boxes at the start, so that sections fill up and the over-fill pass
// has work. No odd inputs: the fill uses its search index on these.
struct Crowd {
  int minSections = 100;
  int maxSections = 300;
  int maxStudents = 900;
  qint64 fillType = -1;  // -1: random, alphabetical or home room
  // A balancing field whose values nearly every student has alone, so that
  // each student is a class of its own: with many sections the search index
  // is used but keeps heaps for the first classes only and walks the
  // sections for the rest.
  bool manyValues = false;
};

World MakeCrowd(quint32 seed, const Crowd& crowd) {
  QRandomGenerator rng(seed);
  const auto pick = [&rng](const QStringList& from) { return from[int(rng.bounded(quint32(from.size())))]; };
  World w;
  w.fillType = crowd.fillType >= 0 ? crowd.fillType : qint64(rng.bounded(3u));
  w.matchType = qint64(rng.bounded(4u));
  w.overFill = qint64(rng.bounded(2u));
  w.homeRoomField = QStringLiteral("HR");
  w.shuffleSeed = rng.generate();
  // Few fields of few values: few classes of students, so that the fill
  // uses its search index (many classes make it walk the sections).
  const QStringList fieldPool = {QStringLiteral("ETH"), QStringLiteral("ETH"), QStringLiteral("LANG"),
                                 QStringLiteral("HR")};
  for (int i = int(rng.bounded(3u)); i > 0; --i) w.balancingFields << pick(fieldPool);
  if (crowd.manyValues)
    w.balancingFields.insert(int(rng.bounded(quint32(w.balancingFields.size() + 1))), QStringLiteral("NUM"));
  const QStringList houses = {QStringLiteral("Red"), QStringLiteral("Blue"), QString()};
  const QStringList teams = {QStringLiteral("A"), QStringLiteral("B"), QString()};
  // One maximum for all (ties everywhere) or a few small ones and none.
  const bool oneMaximum = rng.bounded(2u) == 0;
  const QString sharedMax = pick({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5")});
  const QStringList maxima = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                              QString()};
  qint64 nextId = 1;
  const auto makeStudent = [&]() {
    StudentSpec spec;
    spec.last = QStringLiteral("L%1").arg(rng.bounded(40u));
    spec.first = QStringLiteral("F%1").arg(rng.bounded(5u));
    spec.house = pick(houses);
    spec.team = pick(teams);
    spec.fields[QStringLiteral("ETH")] = pick({QStringLiteral("A"), QStringLiteral("B")});
    spec.fields[QStringLiteral("LANG")] = pick({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    spec.fields[QStringLiteral("HR")] = QStringLiteral("10%1").arg(rng.bounded(9u));
    spec.fields[QStringLiteral("NUM")] = QString::number(rng.bounded(2000u));
    auto s = MakeStudent(nextId++, spec);
    w.allStudents.push_back(s);
    return s;
  };
  const int sections = crowd.minSections + int(rng.bounded(quint32(crowd.maxSections - crowd.minSections + 1)));
  for (int i = 0; i < sections; ++i) {
    SectionSpec spec;
    spec.number = QString::number(i + 1);
    spec.max = oneMaximum ? sharedMax : pick(maxima);
    spec.house = pick(houses);
    spec.team = pick(teams);
    spec.room = QStringLiteral("10%1").arg(i % 7);
    auto section = MakeSection(spec);
    w.allSections.push_back(section);
    if (rng.bounded(100u) < 40)
      for (int k = int(rng.bounded(5u)); k > 0; --k) section->AddObject(makeStudent());
    w.givenSections.push_back(section);
  }
  const int students = crowd.maxStudents / 2 + int(rng.bounded(quint32(crowd.maxStudents / 2 + 1)));
  for (int i = 0; i < students; ++i) w.givenStudents.push_back(makeStudent());
  // Sometimes a few sections change between the making of the filler and
  // the fill, which may leave equally full sections out of their first order.
  if (rng.bounded(100u) < 15)
    for (int k = 1 + int(rng.bounded(4u)); k > 0; --k)
      w.addedBeforeFill.emplace_back(w.allSections[rng.bounded(quint32(sections))], makeStudent());
  return w;
}

// A page whose students carry keep-apart and keep-out rules, built alike
// twice from one seed: one copy for the filler and its rule evaluator, one
// for the reference, which reads the same rules as a test of each candidate
// against the sections' contents.
struct RulePage {
  std::unique_ptr<Placement::Page> page;
  std::vector<std::shared_ptr<qvlSectionObject>> sections;
  std::vector<std::shared_ptr<qvlStudentObject>> students;  // to place
  std::vector<std::shared_ptr<qvlStudentObject>> everyone;  // prefilled ones too
  qint64 fillType = 0;
  qint64 matchType = 0;
  qint64 overFill = 0;
  QStringList fields;
  quint32 shuffleSeed = 0;
  // Per student (its place in everyone): sections it is kept out of and the
  // students it is kept apart from.
  std::map<const qvlStudentObject*, std::set<const qvlSectionObject*>> out;
  std::map<const qvlStudentObject*, std::set<const qvlStudentObject*>> apart;
};

RulePage MakeRulePage(quint32 seed) {
  QRandomGenerator rng(seed);
  RulePage r;
  r.page = std::make_unique<Placement::Page>();
  Placement::Page& page = *r.page;
  r.fillType = qint64(rng.bounded(3u));
  r.matchType = qint64(rng.bounded(4u));
  r.overFill = qint64(rng.bounded(2u));
  if (rng.bounded(3u) != 0) r.fields << QStringLiteral("GENDER");
  r.shuffleSeed = rng.generate();
  const QStringList houses = {QStringLiteral("Red"), QStringLiteral("Blue"), QString()};
  const QStringList teams = {QStringLiteral("A"), QString()};
  const auto pick = [&rng](const QStringList& from) { return from[int(rng.bounded(quint32(from.size())))]; };
  const auto newStudent = [&](bool loose) {
    Placement::StudentSpec spec;
    spec.last = QStringLiteral("L%1").arg(rng.bounded(30u));
    spec.house = pick(houses);
    spec.team = pick(teams);
    spec.gender = rng.bounded(2u) ? QStringLiteral("F") : QStringLiteral("M");
    auto s = loose ? page.AddLoose(spec, false) : page.NewStudent(spec);
    s->OtherFields()->Set(QStringLiteral("HR"), QStringLiteral("10%1").arg(rng.bounded(6u)));
    s->OtherFieldsChanged();
    r.everyone.push_back(s);
    return s;
  };
  const int sectionCount = 30 + int(rng.bounded(60u));
  const bool oneMaximum = rng.bounded(2u) == 0;
  for (int i = 0; i < sectionCount; ++i) {
    Placement::SectionSpec spec;
    spec.number = QString::number(i + 1);
    spec.max = oneMaximum ? QStringLiteral("3") : QString::number(rng.bounded(5u));
    spec.house = pick(houses);
    spec.team = pick(teams);
    spec.room = QStringLiteral("10%1").arg(i % 5);
    auto section = page.AddSection(spec, 250 * (i % 4), 200 * (i / 4));
    for (int k = rng.bounded(100u) < 30 ? int(rng.bounded(3u)) : 0; k > 0; --k) section->AddObject(newStudent(false));
    r.sections.push_back(section);
  }
  const int n = 60 + int(rng.bounded(200u));
  for (int i = 0; i < n; ++i) r.students.push_back(newStudent(true));
  // Rules on the students to place and on some already in sections.
  auto& rules = page.canvas->PlacementRules();
  const auto anyone = [&]() { return r.everyone[rng.bounded(quint32(r.everyone.size()))]; };
  for (int k = n / 2 + int(rng.bounded(quint32(n))); k > 0; --k) {
    qvlPlacementRule rule;
    std::vector<std::shared_ptr<qvlStudentObject>> members;
    if (rng.bounded(2u) == 0) {
      rule.kind = qvlPlacementRule::kOut;
      members.push_back(anyone());
      const auto& section = r.sections[rng.bounded(quint32(r.sections.size()))];
      rule.sections << section->GetKey();
      r.out[members[0].get()].insert(section.get());
    } else {
      rule.kind = qvlPlacementRule::kApart;
      for (int m = 2 + int(rng.bounded(2u)); m > 0; --m) {
        auto s = anyone();
        if (std::find(members.begin(), members.end(), s) == members.end()) members.push_back(s);
      }
      if (members.size() < 2) continue;
      for (const auto& a : members)
        for (const auto& b : members)
          if (a != b) r.apart[a.get()].insert(b.get());
    }
    for (const auto& s : members) rule.students.push_back({s->GetStudentID(), QString::number(s->GetStudentID())});
    if (!rule.ShapeProblem().isEmpty()) return {};
    rules.Add(rule);
  }
  return r;
}

QStringList RulePageOutcome(const RulePage& r, const std::vector<std::shared_ptr<qvlSectionObject>>& order,
                            const std::vector<std::shared_ptr<qvlStudentObject>>& leftovers) {
  QStringList out;
  for (const auto& section : r.sections) {
    QStringList ids;
    for (qint64 n = 1; n <= section->CountContainedObjects(); ++n)
      ids << QString::number(section->GetStudent(n)->GetStudentID());
    out << section->GetKey() + QStringLiteral(": ") + ids.join(QLatin1Char(','));
  }
  QStringList left, sections;
  for (const auto& s : leftovers) left << QString::number(s->GetStudentID());
  for (const auto& s : order) sections << s->GetKey();
  out << QStringLiteral("left: ") + left.join(QLatin1Char(','))
      << QStringLiteral("order: ") + sections.join(QLatin1Char(','));
  return out;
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

  // The search index against the reference where it has to get ties right:
  // hundreds of sections, two or three values per balancing field, equal
  // maxima, sections full at the start or filling up, house and team
  // matching, the over-fill pass; the other fill kinds on the same worlds.
  void crowdedWorlds_data() {
    QTest::addColumn<quint32>("firstSeed");
    QTest::addColumn<int>("seeds");
    QTest::addColumn<int>("fillType");
    QTest::addColumn<int>("minSections");
    QTest::addColumn<int>("maxSections");
    QTest::addColumn<int>("maxStudents");
    QTest::addColumn<bool>("manyValues");
    QTest::newRow("random fill, few sections, many students") << 300000u << 12 << 0 << 5 << 20 << 400 << false;
    QTest::newRow("random fill, many sections") << 310000u << 6 << 0 << 120 << 240 << 700 << false;
    QTest::newRow("any fill, many sections") << 320000u << 6 << -1 << 80 << 200 << 500 << false;
    QTest::newRow("random fill, a field of many values") << 330000u << 4 << 0 << 500 << 700 << 50 << true;
  }
  void crowdedWorlds() {
    QFETCH(quint32, firstSeed);
    QFETCH(int, seeds);
    QFETCH(int, fillType);
    QFETCH(int, minSections);
    QFETCH(int, maxSections);
    QFETCH(int, maxStudents);
    QFETCH(bool, manyValues);
    const Crowd crowd{minSections, maxSections, maxStudents, fillType, manyValues};
    int leftover = 0, overFilled = 0;
    for (int k = 0; k < seeds; ++k) {
      const quint32 seed = firstSeed + quint32(k);
      const World a = MakeCrowd(seed, crowd);
      const World b = MakeCrowd(seed, crowd);
      const Outcome optimised = RunOptimised(a);
      const Outcome reference = RunReference(b);
      const QString diff = Difference(optimised, reference);
      QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("seed %1 (%2): %3").arg(seed).arg(WorldSummary(a), diff)));
      leftover += int(optimised.leftovers.size());
      for (const auto& section : a.allSections)
        if (section->MaxEnrollmentIsValid() && section->CountContainedObjects() > section->CountAllSlots())
          ++overFilled;
    }
    // The worlds reach both ends: students left out and sections over-filled
    // (not with few students in many sections).
    if (!manyValues) {
      QVERIFY(leftover > 0);
      if (fillType == 0) QVERIFY(overFilled > 0);
    }
  }

  // Keep-apart and keep-out rules turn sections away one student at a time;
  // the filler asks its rule evaluator, the reference tests each candidate's
  // contents. Both must place every student alike.
  void rulesTurningSectionsAway() {
    int checked = 0, turnedAway = 0;
    for (quint32 seed = 400000; seed < 400030; ++seed) {
      RulePage a = MakeRulePage(seed);
      RulePage b = MakeRulePage(seed);
      if (!a.page) continue;
      ++checked;
      qvlRulePageModel model(*a.page->canvas, 1);
      SectionFiller filler(a.fillType, a.matchType, a.sections, a.students, false,
                           SectionFiller::SeededRandom(a.shuffleSeed));
      filler.UseRules(model);
      filler.DoFill(a.fields, a.overFill, QStringLiteral("HR"));
      const QStringList optimised = RulePageOutcome(a, filler.GetSections(), filler.GetLeftoverStudents());

      auto generator = std::make_shared<QRandomGenerator>(b.shuffleSeed);
      ReferenceFiller reference(b.fillType, b.matchType, b.sections, b.students, false,
                                [generator](quint32 bound) { return generator->bounded(bound); });
      reference.allow = [&b, &turnedAway](const qvlStudentObject* student, const qvlSectionObject* section) {
        bool ok = !b.out.count(student) || !b.out.at(student).count(section);
        if (ok && b.apart.count(student)) {
          const auto& others = b.apart.at(student);
          for (qint64 n = 1; ok && n <= section->CountContainedObjects(); ++n)
            ok = !others.count(section->GetStudent(n).get());
        }
        if (!ok) ++turnedAway;
        return ok;
      };
      reference.DoFill(b.fields, b.overFill, QStringLiteral("HR"));
      const QStringList expected = RulePageOutcome(b, reference.pSections, reference.pLeftoverStudents);
      for (qsizetype i = 0; i < expected.size(); ++i)
        QVERIFY2(optimised[i] == expected[i],
                 qPrintable(QStringLiteral("seed %1 fill %2 match %3 overFill %4: %5 vs %6")
                                .arg(seed)
                                .arg(a.fillType)
                                .arg(a.matchType)
                                .arg(a.overFill)
                                .arg(optimised[i], expected[i])));
    }
    QVERIFY(checked > 20);
    QVERIFY(turnedAway > 100);
  }
};

// The .moc file is included below because the Q_OBJECT class is declared in a source file and not
// in a header.
QVL_TEST_CLASS(FillerEquivalenceTest)
#include "tst_FillerEquivalence.moc"
