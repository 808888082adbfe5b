#pragma once
// Helpers of the section filler tests: a measuring picture with fixed metrics
// (copied from the document tests, so the boxes measure headless and
// exactly), student and section builders, and a random world of sections and
// students that can be built twice, object for object, from one seed.

#include "SectionFiller.h"
#include "TextUtil.h"
#include "TestMeasurer.h"
#include "qvlGlobals.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_PS.h"

#include <QRandomGenerator>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace FillerTest {


using SectionPtr = std::shared_ptr<qvlSectionObject>;
using StudentPtr = std::shared_ptr<qvlStudentObject>;
using SectionList = SectionFiller::SectionList;
using StudentList = SectionFiller::StudentList;

// The entries in fields go into the student's dictionary under the names given. Unlike house and
// team, they have no member of their own.
struct StudentSpec {
  QString last = QStringLiteral("Last");
  QString first = QStringLiteral("First");
  QString house;
  QString team;
  int gender = 1;
  std::map<QString, QString> fields;
};

inline StudentPtr MakeStudent(qint64 id, const StudentSpec& spec) {
  auto other = std::make_shared<TextDictionary>();
  other->Set(QStringLiteral("LAST_NAME"), spec.last);
  other->Set(QStringLiteral("FIRST_NAME"), spec.first);
  for (const auto& [name, value] : spec.fields) other->Set(name, value);
  return qvlStudentObject::Create(0, 0, id, spec.gender, QStringLiteral("7"), spec.house, spec.team, other);
}

// A student with a name and house/team, optionally one field.
inline StudentPtr Student(qint64 id, const QString& last, const QString& first, const QString& house = {},
                          const QString& team = {}, const QString& field = {}, const QString& value = {}) {
  StudentSpec spec;
  spec.last = last;
  spec.first = first;
  spec.house = house;
  spec.team = team;
  // An empty field name adds no field. A field name with an empty value does add one, so a test
  // can tell a blank field from an absent one.
  if (!field.isEmpty()) spec.fields[field] = value;
  return MakeStudent(id, spec);
}

// The maximum is text, so tests can pass values that are not numbers, such as "abc" or "3.7".
struct SectionSpec {
  QString number = QStringLiteral("1");
  QString max = QStringLiteral("25");
  QString house;
  QString team;
  QString room = QStringLiteral("100");
};

inline SectionPtr MakeSection(const SectionSpec& spec) {
  auto data = std::make_shared<zelk_PS::SectionData>(QStringLiteral("ENG"), spec.number);
  data->SetMaxEnrollment(spec.max);
  data->SetHouseName(spec.house);
  data->SetTeamName(spec.team);
  data->SetRoom(spec.room);
  data->SetExpression(QStringLiteral("1(A)"));
  return qvlSectionObject::Create(0, 0, data);
}

inline SectionPtr Section(const QString& number, const QString& max, const QString& house = {},
                          const QString& team = {}, const QString& room = QStringLiteral("100")) {
  SectionSpec spec;
  spec.number = number;
  spec.max = max;
  spec.house = house;
  spec.team = team;
  spec.room = room;
  return MakeSection(spec);
}

// Contained objects are counted from 1, so the loop runs up to and including the count.
inline QList<StudentPtr> StudentsIn(const qvlSectionObject& section) {
  QList<StudentPtr> students;
  for (qint64 n = 1; n <= section.CountContainedObjects(); ++n) students << section.GetStudent(n);
  return students;
}

// ---------------------------------------------------------------------------
// Random worlds: everything a fill depends on, drawn from one seed. Building
// the same seed twice gives two identical, independent sets of objects.

struct World {
  qint64 fillType = 0;
  qint64 matchType = 0;
  bool nextYear = false;
  QStringList balancingFields;
  qint64 overFill = 0;
  QString homeRoomField;
  bool sectionsAsDictionary = false;
  bool studentsAsDictionary = false;
  std::vector<SectionPtr> allSections;  // every section made, in making order
  std::vector<StudentPtr> allStudents;  // every student made (pre-filled ones too)
  SectionList givenSections;            // as given to the filler (may hold nulls and repeats)
  StudentList givenStudents;
  quint32 shuffleSeed = 0;
  // Students put into sections after the filler is made and before it
  // fills (the fill reads the sections afresh when it starts).
  std::vector<std::pair<SectionPtr, StudentPtr>> addedBeforeFill;

  // The index is the place in making order. Two worlds built from one seed share no pointers, but
  // the same index names the matching section in both. An unknown or null pointer gives -1.
  qint64 IndexOf(const qvlSectionObject* s) const {
    for (size_t i = 0; i < allSections.size(); ++i)
      if (allSections[i].get() == s) return qint64(i);
    return -1;
  }
  // The counterpart of IndexOf for students, built as a map so that many can be looked up without
  // a search each time. It covers the pre-filled students as well as the loose ones.
  std::map<const qvlStudentObject*, qint64> StudentIndex() const {
    std::map<const qvlStudentObject*, qint64> index;
    for (size_t i = 0; i < allStudents.size(); ++i) index[allStudents[i].get()] = qint64(i);
    return index;
  }
};

// Both limits are inclusive: a maxSections of 10 gives 0 to 10 sections. Repeats and nulls come on
// top of these numbers.
struct WorldShape {
  int maxSections = 10;
  int maxStudents = 50;
  bool oddInputs = true;  // nulls, repeated students and sections, odd texts
};

inline World MakeWorld(quint32 seed, const WorldShape& shape = {}) {
  // Each draw moves this generator on, so adding, removing or reordering a single draw below
  // changes the world that a given seed produces.
  QRandomGenerator rng(seed);
  // The list must not be empty. A text that stands in a list twice is picked twice as often.
  const auto pick = [&rng](const QStringList& from) { return from[int(rng.bounded(quint32(from.size())))]; };
  // The draw is 0 to 99, so chance(30) is true for 0 to 29, which is 30 cases in 100.
  const auto chance = [&rng](int percent) { return int(rng.bounded(100u)) < percent; };

  World w;
  const int fillRoll = int(rng.bounded(10u));
  // Rolls 0 to 5 give type 0, 6 and 7 give 1, and 8 gives 2. Roll 9 gives 5 with odd inputs and 0
  // without.
  w.fillType = fillRoll < 6 ? 0 : fillRoll < 8 ? 1 : fillRoll < 9 ? 2 : (shape.oddInputs ? 5 : 0);
  const int matchRoll = int(rng.bounded(11u));  // house and team most often
  // Rolls 0 to 2 stand for themselves, 3 to 8 give 3, and 9 gives 0. Roll 10 gives 7 with odd
  // inputs and 3 without, so type 3 has six or seven of the eleven rolls.
  w.matchType = matchRoll <= 2 ? matchRoll : matchRoll <= 8 ? 3 : matchRoll == 9 ? 0 : (shape.oddInputs ? 7 : 3);
  w.nextYear = chance(30);
  w.overFill = chance(40) ? 1 : 0;
  w.homeRoomField = pick({QStringLiteral("HR"), QStringLiteral("hr"), QStringLiteral("ROOMX")});
  w.shuffleSeed = rng.generate();

  // Mixes fields that students may carry with a lower-case spelling, blank names and NOSUCH, which
  // no student here is given.
  const QStringList fieldPool = {QStringLiteral("ETH"),         QStringLiteral("LANG"), QStringLiteral("eth"),
                                 QStringLiteral(" "),           QStringLiteral(""),     QStringLiteral("NOSUCH"),
                                 QStringLiteral("SCHED_NEXTYEARHOUSE"), QStringLiteral("HOUSE")};
  // Gives 0 to 3 fields. They are picked independently, so the same field can come up twice.
  const int fieldCount = int(rng.bounded(4u));
  for (int i = 0; i < fieldCount; ++i) w.balancingFields << pick(fieldPool);

  // The odd list holds spellings that differ only in letter case or in surrounding spaces, which
  // tests how house names are matched.
  const QStringList houses = shape.oddInputs
                                 ? QStringList{"Red", "red", " Red ", "Blue", "BLUE", "Gr\u00e9en", "GR\u00c9EN", "", "", " "}
                                 : QStringList{"Red", "Blue", "Green", ""};
  const QStringList teams = shape.oddInputs ? QStringList{"A", "a", "B", " B", "Cee", "", "", "\t"}
                                            : QStringList{"A", "B", "C", ""};
  // The odd list adds maxima that are empty, zero, negative, fractional, padded with a space or
  // not numbers at all.
  const QStringList maxima = shape.oddInputs
                                 ? QStringList{"", "0", "1", "2", "3", "4", "5", "6", "8", "abc", "3.7", " 4", "-2", "2"}
                                 : QStringList{"2", "3", "4", "5", "6", "8", "10", ""};
  const QStringList rooms = {"101", "102", " 101", "104 ", "", "Lab"};
  const QStringList lasts = {"Smith", "smith", "Smithson", "Adams", "Zed", "O'Neil", "van Dam", "\u00c9mile", "", "Brown"};
  const QStringList firsts = {"Ann", "Bo", "ann", "Cy", "Di,Ed", ""};
  const QStringList values = {"A", "a", "B", "C", "", " A"};
  // "999" matches none of the rooms above, and " 101 " matches one only if surrounding spaces are
  // ignored.
  const QStringList homeRooms = {"101", " 101 ", "102", "104", "", "Lab", "lab", "999"};

  qint64 nextId = 1;
  // Each new student is also recorded in allStudents. Ids start at 1 and follow the making order,
  // so the student at index i has the id i + 1.
  const auto makeStudent = [&]() {
    StudentSpec spec;
    spec.last = pick(lasts);
    spec.first = pick(firsts);
    spec.house = pick(houses);
    spec.team = pick(teams);
    spec.gender = 1 + int(rng.bounded(3u));
    // About one student in ten lacks the field altogether, which is a different case from having
    // it with the empty text from values.
    for (const char* f : {"ETH", "LANG"})
      if (chance(90)) spec.fields[QString::fromLatin1(f)] = pick(values);
    if (chance(85)) spec.fields[QStringLiteral("HR")] = pick(homeRooms);
    auto s = MakeStudent(nextId++, spec);
    w.allStudents.push_back(s);
    return s;
  };

  const int sectionCount = int(rng.bounded(quint32(shape.maxSections + 1)));
  for (int i = 0; i < sectionCount; ++i) {
    SectionSpec spec;
    spec.number = QString::number(i + 1);
    spec.max = pick(maxima);
    spec.house = pick(houses);
    spec.team = pick(teams);
    spec.room = pick(rooms);
    auto section = MakeSection(spec);
    w.allSections.push_back(section);
    // Half of the sections get a draw of 0 to 4 students. The draw ignores the maximum, so a
    // section with a maximum of "1" may be handed four.
    const int prefill = chance(50) ? int(rng.bounded(5u)) : 0;
    for (int k = 0; k < prefill; ++k) section->AddObject(makeStudent());
  }
  for (const auto& s : w.allSections) w.givenSections.push_back(s);
  // The position runs from 0 up to and including the size, so the null can land at the front, in
  // the middle or at the end.
  if (shape.oddInputs && chance(10)) w.givenSections.insert(w.givenSections.begin() + int(rng.bounded(quint32(w.givenSections.size() + 1))), nullptr);
  // Adds the same pointer again, not a copy. The check for an empty list comes first because there
  // would be nothing to draw from.
  if (shape.oddInputs && !w.allSections.empty() && chance(8))
    w.givenSections.push_back(w.allSections[rng.bounded(quint32(w.allSections.size()))]);

  const int studentCount = int(rng.bounded(quint32(shape.maxStudents + 1)));
  // Has to be taken before the loop below. Students before this index sit in sections; those from
  // it on are the loose ones.
  const size_t firstNew = w.allStudents.size();
  for (int i = 0; i < studentCount; ++i) w.givenStudents.push_back(makeStudent());
  if (shape.oddInputs && chance(10)) w.givenStudents.insert(w.givenStudents.begin(), nullptr);
  // Picks from allStudents and not from givenStudents, because a null put at the front has shifted
  // the positions there.
  if (shape.oddInputs && studentCount > 0 && chance(5))
    w.givenStudents.push_back(w.allStudents[firstNew + rng.bounded(quint32(studentCount))]);
  if (shape.oddInputs && firstNew > 0 && chance(5))  // a student already in a section, given again
    w.givenStudents.push_back(w.allStudents[rng.bounded(quint32(firstNew))]);
  // Drawn last, so these two choices have no influence on the objects made above.
  w.sectionsAsDictionary = shape.oddInputs && chance(15);
  w.studentsAsDictionary = shape.oddInputs && chance(15);
  return w;
}

// The world's lists as dictionaries (keys in list order; nulls become values
// of another kind, which the filler ignores; a repeated object keeps one key).
inline Dictionary<std::shared_ptr<zelk_IG_Object>> AsDictionary(const std::vector<std::shared_ptr<zelk_IG_Object>>& list) {
  // Keys come from the object's address, so a repeated object meets its own key again. Nulls have
  // no address of their own and take the running position instead: the list A, null, A gives one
  // key for A and "null2".
  Dictionary<std::shared_ptr<zelk_IG_Object>> d;
  int n = 0;
  for (const auto& o : list) {
    ++n;
    d.Set(o ? QStringLiteral("k%1").arg(quintptr(o.get())) : QStringLiteral("null%1").arg(n), o);
  }
  return d;
}

// A vector of pointers to a derived class does not convert to one of base pointers, so the
// elements are converted one by one. Both lists share the same objects, and nulls stay null.
template <class T>
std::vector<std::shared_ptr<zelk_IG_Object>> AsObjects(const std::vector<std::shared_ptr<T>>& list) {
  return {list.begin(), list.end()};
}

// What the dictionary form hands on: the values in key order.
template <class T>
std::vector<std::shared_ptr<T>> ThroughDictionary(const std::vector<std::shared_ptr<T>>& list) {
  // Uses the filler's own ValuesOf to read the dictionary back, so a test sees the list as it is
  // after repeats share one key and values of another kind are dropped.
  return SectionFiller::ValuesOf<T>(AsDictionary(AsObjects(list)));
}

}  // namespace FillerTest
