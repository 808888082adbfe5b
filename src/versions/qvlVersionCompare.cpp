/*
 * Works out what differs between two versions and renders the result as text or JSON. A Comparer
 * first notes the place of every student id in both versions, which also builds the list of pages
 * that the rest refers to by index. It then fills moves, one-sided students, sections and counts
 * into those pages and sorts them. Placement rules are compared afterwards, apart from the pages,
 * by counting equal keys. The document supplies names, numbers and field values, while the places
 * come from the versions. Text and Json read nothing but the finished Comparison.
 */
#include "qvlVersionCompare.h"

#include "TextUtil.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlGroupObject.h"
#include "qvlPlacementRules.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "qvlVersionCommands.h"
#include "zelk_PS_SectionData.h"

#include <QHash>
#include <QJsonArray>

#include <algorithm>
#include <map>
#include <unordered_map>

namespace qvlVersions {

// The word for the current document is tested before the list of versions, trimmed and through
// Text::Equals, and gives a fresh capture on each call. The message is written only when no
// version is found, so a caller must go by the returned pointer, and may pass null for the
// message.
std::shared_ptr<const qvlVersion> VersionNamed(const qvlDocument& document, const QString& name, QString* message) {
  if (Text::Equals(Text::Trim(name), CurrentName()))
    return std::make_shared<qvlVersion>(Capture(document, CurrentName(), QDateTime::currentDateTimeUtc(), LoginName()));
  auto version = document.pVersions->Find(name);
  if (!version && message) *message = NoSuchVersionMessage(name);
  return version;
}

QStringList DefaultCountFields() { return {QStringLiteral("GENDER")}; }

QString ComparisonTitle(const QString& nameA, const QString& nameB) {
  // Both names go into one arg call, which fills the markers in a single pass, so a version name
  // that itself holds "%2" is left as it is.
  return QStringLiteral("Comparison of \"%1\" with \"%2\"").arg(nameA, nameB);
}

namespace {

using StudentMap = std::unordered_map<qint64, const qvlStudentObject*>;

// Maps student ids to the document's own student objects. The pointers are borrowed, so the map
// must not outlive the students. Because emplace keeps the first entry of an id, a student found
// on a page is preferred to one of the same id in the deleted list, which is read last.
StudentMap StudentsOf(const qvlDocument& document) {
  StudentMap map;
  const auto* canvas = dynamic_cast<const qvlCanvas*>(document.Canvas());
  // Without a qvlCanvas the map stays empty; students are then shown as "id N" and the counts of a
  // section come out as "none".
  if (!canvas) return map;
  const auto add = [&map](const qvlObject* o) {
    if (const auto* s = dynamic_cast<const qvlStudentObject*>(o)) map.emplace(s->GetStudentID(), s);
  };
  for (qint64 p = 1; p <= canvas->CountPages(); ++p) {
    for (qint64 n = 1; n <= canvas->CountObjects(p, qvlCanvas::kSectionsLayer); ++n)
      if (const auto box = canvas->GetSectionForPage(p, n)) box->ForEachContainedObject(add);
    for (qint64 n = 1; n <= canvas->CountObjects(p, qvlCanvas::kGroupsLayer); ++n)
      if (const auto box = canvas->GetGroupForPage(p, n)) box->ForEachContainedObject(add);
    for (qint64 n = 1; n <= canvas->CountObjects(p, qvlCanvas::kStudentsLayer); ++n)
      if (const auto s = canvas->GetStudentForPage(p, n)) add(s.get());
  }
  for (const auto& s : canvas->GetDeletedStudents())
    if (s) add(s.get());
  return map;
}

// Where one version has a student. Pages are held by index, so that two places can be compared
// without regard to how each version spells the page name.
struct Location {
  size_t page = 0;  // in the comparison's pages
  QString place;
};
using LocationMap = std::unordered_map<qint64, Location>;

QString GroupPlace(const QString& name) { return QStringLiteral("group \"%1\"").arg(name); }
QString LoosePlace() { return QStringLiteral("loose"); }

class Comparer {
 public:
  // Keeps references to the document and both versions, so all three must outlive the Comparer.
  // Run adds to m_result, which makes an instance good for one run.
  Comparer(const qvlDocument& document, const qvlVersion& a, const qvlVersion& b, const QStringList& fields)
      : m_document(document), m_a(a), m_b(b), m_fields(fields), m_students(StudentsOf(document)) {}

  Comparison Run();

 private:
  size_t PageFor(const QString& name);
  LocationMap Locate(const qvlVersion& version);
  Comparison::Student Named(qint64 id) const;
  QString CountsText(const qvlVersionSection* section, const QString& field) const;

  const qvlDocument& m_document;
  const qvlVersion& m_a;
  const qvlVersion& m_b;
  QStringList m_fields;
  StudentMap m_students;
  Comparison m_result;
  QHash<QString, size_t> m_pageIndex;  // by case-folded name
};

// Finds the page by case-folded name or appends it. "Room A" in one version and "ROOM A" in the
// other share one entry, shown as first spelled. An index is returned rather than a reference,
// because a later push_back may move the pages in memory.
size_t Comparer::PageFor(const QString& name) {
  const QString folded = name.toCaseFolded();
  if (const auto it = m_pageIndex.constFind(folded); it != m_pageIndex.constEnd()) return it.value();
  m_result.pages.push_back({});
  m_result.pages.back().name = name;
  m_pageIndex.insert(folded, m_result.pages.size() - 1);
  return m_result.pages.size() - 1;
}

// Adds the version's pages to m_result as a side effect, even those that hold no student. An id
// named twice keeps its first place, since emplace does not overwrite; within a page sections come
// before groups, and groups before loose students.
LocationMap Comparer::Locate(const qvlVersion& version) {
  LocationMap map;
  for (const qvlVersionPage& vp : version.pages) {
    const size_t page = PageFor(vp.name);
    for (const qvlVersionSection& s : vp.sections)
      for (const qint64 id : s.students) map.emplace(id, Location{page, s.key});
    for (const qvlVersionGroup& g : vp.groups)
      for (const qint64 id : g.students) map.emplace(id, Location{page, GroupPlace(g.name)});
    for (const qvlVersionLoose& l : vp.loose) map.emplace(l.id, Location{page, LoosePlace()});
  }
  return map;
}

// A student the document no longer knows at all still gets an entry, for example "id 42" with an
// empty number, so no difference is dropped from the report.
Comparison::Student Comparer::Named(qint64 id) const {
  const auto it = m_students.find(id);
  if (it == m_students.end()) return {id, QStringLiteral("id %1").arg(id), QString()};
  return {id, it->second->GetFullName(), it->second->GetStudentNumber()};
}

// Counts the section's students by the value of one field. Students with F, M and F give "F 2, M
// 1", ordered by value without regard to case. The values are those the document holds now, for
// both versions; a version contributes only the list of ids. A null section gives "-", which
// differs from "none" for a section with no student to count.
QString Comparer::CountsText(const qvlVersionSection* section, const QString& field) const {
  if (!section) return QStringLiteral("-");
  // GENDER is read through GetGenderLetter instead of the resolved field, so it is recognised by
  // name first.
  const bool gender = Text::Equals(Text::Trim(field), QStringLiteral("GENDER"));
  const auto resolved = qvlStudentObject::ResolveField(Text::Trim(field), m_document.pSchedulingForNextYear);
  std::map<QString, qint64, Text::CaseInsensitiveLess> counts;
  for (const qint64 id : section->students) {
    const auto it = m_students.find(id);
    // Ids unknown to the document have no value to read and are left out of the count, so the
    // numbers can add up to less than the section's students.
    if (it == m_students.end()) continue;
    QString value = Text::Trim(gender ? it->second->GetGenderLetter() : it->second->GetField(resolved));
    if (value.isEmpty()) value = QStringLiteral("<blank>");
    ++counts[value];
  }
  if (counts.empty()) return QStringLiteral("none");
  QStringList parts;
  for (const auto& [value, n] : counts) parts << QStringLiteral("%1 %2").arg(value).arg(n);
  return parts.join(QStringLiteral(", "));
}

Comparison Comparer::Run() {
  m_result.nameA = m_a.name;
  m_result.nameB = m_b.name;
  // The order of these two calls sets the order of the report: first the pages of version a, then
  // those found only in b.
  const LocationMap a = Locate(m_a);
  const LocationMap b = Locate(m_b);

  // Each student is reported under the page where a has it, or under b's page when a lacks it. The
  // maps give no fixed order, hence the sorting at the end.
  for (const auto& [id, from] : a) {
    const auto to = b.find(id);
    if (to == b.end()) {
      m_result.pages[from.page].studentsOnlyA.push_back({Named(id), from.place});
      continue;
    }
    // The same place name on another page still counts as a move, since group names and "loose"
    // can occur on several pages.
    if (to->second.place == from.place && to->second.page == from.page) continue;
    // The page is named only when it changes: a move from "loose" on one page to "loose" on page
    // East reads "loose on page East".
    QString where = to->second.place;
    if (to->second.page != from.page) where += QStringLiteral(" on page %1").arg(m_result.pages[to->second.page].name);
    m_result.pages[from.page].moved.push_back({Named(id), from.place, where});
  }
  for (const auto& [id, to] : b)
    if (!a.count(id)) m_result.pages[to.page].studentsOnlyB.push_back({Named(id), to.place});

  // Sections, page by page, by key.
  std::vector<
      std::map<QString, std::pair<const qvlVersionSection*, const qvlVersionSection*>, Text::CaseInsensitiveLess>>
      sections(m_result.pages.size());
  // Pairs the sections of both versions by page and key, a's pointer first and b's second. The
  // vector was sized from the finished page list; PageFor adds nothing here because Locate has
  // already entered every page of both versions. A section that stands on different pages in a and
  // b is therefore listed as one-sided on each.
  for (const qvlVersionPage& vp : m_a.pages)
    for (const qvlVersionSection& s : vp.sections) sections[PageFor(vp.name)][s.key].first = &s;
  for (const qvlVersionPage& vp : m_b.pages)
    for (const qvlVersionSection& s : vp.sections) sections[PageFor(vp.name)][s.key].second = &s;
  for (size_t p = 0; p < m_result.pages.size(); ++p) {
    Comparison::Page& page = m_result.pages[p];
    for (const auto& [key, pair] : sections[p]) {
      // An entry exists only because one version named the key, so at most one of the two pointers
      // is null.
      const auto [sa, sb] = pair;
      if (!sb) {
        page.sectionsOnlyA << sa->key;
      } else if (!sa) {
        page.sectionsOnlyB << sb->key;
      } else if (sa->values && sb->values) {
        // The change list the admin report gives, with a's values standing
        // as the original of b's.
        auto later = sb->values->CopySection();
        // Both sides are copied because the originals belong to the versions and are not to be
        // altered. The earlier copy drops its own original data, and the later copy then takes it
        // as its baseline, so the list runs from a to b.
        auto earlier = sa->values->CopySection();
        earlier->SetOriginalData(nullptr);
        later->SetOriginalData(earlier);
        if (const QString changes = later->GetChangeList(QStringLiteral("\t\t\t")); !changes.isEmpty())
          page.changedSections.push_back({sb->key, changes});
      }
      // Counts are made for each section on the page, changed or not, because students can move
      // while the section's values stay equal.
      for (const QString& field : m_fields)
        page.counts.push_back({sb ? sb->key : sa->key, field, CountsText(sa, field), CountsText(sb, field)});
    }
    // Sorts by place, then name, then id. The id settles students of the same name, so the order
    // does not depend on the hash maps.
    const auto byPlace = [](const auto& x, const auto& y) {
      if (const int c = Text::Compare(x.place, y.place)) return c < 0;
      if (const int c = Text::Compare(x.student.name, y.student.name)) return c < 0;
      return x.student.id < y.student.id;
    };
    std::sort(page.moved.begin(), page.moved.end(), [](const Comparison::Move& x, const Comparison::Move& y) {
      if (const int c = Text::Compare(x.from, y.from)) return c < 0;
      if (const int c = Text::Compare(x.student.name, y.student.name)) return c < 0;
      return x.student.id < y.student.id;
    });
    std::sort(page.studentsOnlyA.begin(), page.studentsOnlyA.end(), byPlace);
    std::sort(page.studentsOnlyB.begin(), page.studentsOnlyB.end(), byPlace);
  }
  return m_result;
}

// What a rule says, in one line: its kind, the students' numbers (ids
// where a number is blank), the sections, the note.
QString RuleText(const qvlPlacementRule& rule) {
  // A rule can name students by number and by id side by side, since the choice is made for each
  // student.
  QStringList students;
  for (const qvlRuleStudent& s : rule.students) students << (s.number.isEmpty() ? QString::number(s.id) : s.number);
  QString text = qvlPlacementRule::KindTitle(rule.kind) + QStringLiteral(": ") + students.join(QStringLiteral(", "));
  if (!rule.sections.isEmpty()) text += QStringLiteral(" in ") + rule.sections.join(QStringLiteral(", "));
  if (!rule.note.isEmpty()) text += QStringLiteral(" (%1)").arg(rule.note);
  return text;
}

// The rule as a key: equal rules, equal keys.
QString RuleKey(const qvlPlacementRule& rule) {
  // The control characters keep neighbouring parts apart: id 1 with number "23" and id 12 with
  // number "3" would otherwise give the same text. Students and sections are taken in list order,
  // so the same ones in another order make a different key.
  QString key = QString::number(int(rule.kind));
  for (const qvlRuleStudent& s : rule.students) key += u'\x1f' + QString::number(s.id) + u'\x1e' + s.number;
  key += u'\x1d' + rule.sections.join(u'\x1f') + u'\x1d' + rule.note;
  return key;
}

// The rules of one list that the other does not have, as many times as
// they are there more often; in list order.
std::vector<Comparison::Rule> RulesOnlyIn(const qvlPlacementRules& one, const qvlPlacementRules& other) {
  QHash<QString, qint64> available;
  for (const qvlPlacementRule& r : other.Rules()) ++available[RuleKey(r)];
  std::vector<Comparison::Rule> only;
  for (qsizetype i = 0; i < one.Count(); ++i) {
    // Each match uses up one copy from the other list. If a rule stands twice here and once there,
    // the first takes the count from 1 to 0 and the second is reported, with its own position in
    // this list.
    qint64& left = available[RuleKey(one.At(i))];
    if (left > 0)
      --left;
    else
      only.push_back({qint64(i + 1), RuleText(one.At(i))});
  }
  return only;
}

QString StudentText(const Comparison::Student& s) {
  return s.number.isEmpty() ? s.name : QStringLiteral("%1 (%2)").arg(s.name, s.number);
}

QString Separator() { return QString(68, u'-') + u'\n'; }

}  // namespace

Comparison Compare(const qvlDocument& document, const qvlVersion& a, const qvlVersion& b,
                   const QStringList& countFields) {
  // Run leaves the rule lists empty. They are filled here by comparing in both directions, as each
  // call finds only what its first list has in excess.
  Comparison comparison = Comparer(document, a, b, countFields).Run();
  comparison.rulesOnlyA = RulesOnlyIn(a.rules, b.rules);
  comparison.rulesOnlyB = RulesOnlyIn(b.rules, a.rules);
  return comparison;
}

QString Comparison::Text() const {
  QString out = ComparisonTitle(nameA, nameB) + QStringLiteral("\n\n");
  const QString inA = QStringLiteral("\"%1\"").arg(nameA), inB = QStringLiteral("\"%1\"").arg(nameB);
  for (const Page& page : pages) {
    out += QStringLiteral("Page %1:\n\n").arg(page.name);
    // Counts do not enter into this test, so a page can say that nothing moved and still list its
    // counts below.
    const bool same = page.moved.empty() && page.changedSections.empty() && page.sectionsOnlyA.isEmpty() &&
                      page.sectionsOnlyB.isEmpty() && page.studentsOnlyA.empty() && page.studentsOnlyB.empty();
    if (same) out += QStringLiteral("\tNo students moved and no section differs.\n\n");
    if (!page.moved.empty()) {
      out += QStringLiteral("\tStudents who moved:\n");
      for (const Move& m : page.moved)
        out += QStringLiteral("\t\t%1: %2 -> %3\n").arg(StudentText(m.student), m.from, m.to);
      out += u'\n';
    }
    if (!page.changedSections.empty()) {
      out += QStringLiteral("\tSections with different values:\n");
      // The change lines are appended after arg has run, so a percent sign in a section's value is
      // not taken for a marker.
      for (const ChangedSection& c : page.changedSections) out += QStringLiteral("\t\t%1\n").arg(c.key) + c.changes;
      out += u'\n';
    }
    // An empty list writes no heading either; the same holds for the student and rule lists below.
    const auto sectionList = [&out](const QString& heading, const QStringList& keys) {
      if (keys.isEmpty()) return;
      out += heading;
      for (const QString& k : keys) out += QStringLiteral("\t\t%1\n").arg(k);
      out += u'\n';
    };
    sectionList(QStringLiteral("\tSections only in %1:\n").arg(inA), page.sectionsOnlyA);
    sectionList(QStringLiteral("\tSections only in %1:\n").arg(inB), page.sectionsOnlyB);
    const auto studentList = [&out](const QString& heading, const std::vector<OnlyStudent>& students) {
      if (students.empty()) return;
      out += heading;
      for (const OnlyStudent& s : students) out += QStringLiteral("\t\t%1: %2\n").arg(StudentText(s.student), s.place);
      out += u'\n';
    };
    studentList(QStringLiteral("\tStudents only in %1:\n").arg(inA), page.studentsOnlyA);
    studentList(QStringLiteral("\tStudents only in %1:\n").arg(inB), page.studentsOnlyB);
    if (!page.counts.empty()) {
      out += QStringLiteral("\tCounts per section (%1 -> %2):\n").arg(inA, inB);
      for (const SectionCounts& c : page.counts)
        out += QStringLiteral("\t\t%1\t%2: %3 -> %4\n").arg(c.key, c.field, c.a, c.b);
      out += u'\n';
    }
    out += Separator();
  }
  const auto ruleList = [&out](const QString& heading, const std::vector<Rule>& rules) {
    if (rules.empty()) return;
    out += heading;
    for (const Rule& r : rules) out += QStringLiteral("\t%1\n").arg(r.text);
    out += u'\n';
  };
  ruleList(QStringLiteral("Placement rules only in %1:\n").arg(inA), rulesOnlyA);
  ruleList(QStringLiteral("Placement rules only in %1:\n").arg(inB), rulesOnlyB);
  return out;
}

// Flattens all pages into single lists, so a page shows only where a move's "to" text names it.
// Rules are given by their number from 1 in their own version's list.
QJsonObject Comparison::Json() const {
  QJsonArray moved, changed, onlyA, onlyB;
  for (const Page& page : pages) {
    for (const Move& m : page.moved)
      moved.append(QJsonObject{{QStringLiteral("id"), m.student.id},
                               {QStringLiteral("number"), m.student.number},
                               {QStringLiteral("from"), m.from},
                               {QStringLiteral("to"), m.to}});
    for (const ChangedSection& c : page.changedSections) changed.append(c.key);
    // Section keys and student ids share the onlyIn arrays: a string is a section key, a number is
    // a student id.
    for (const QString& k : page.sectionsOnlyA) onlyA.append(k);
    for (const QString& k : page.sectionsOnlyB) onlyB.append(k);
    for (const OnlyStudent& s : page.studentsOnlyA) onlyA.append(s.student.id);
    for (const OnlyStudent& s : page.studentsOnlyB) onlyB.append(s.student.id);
  }
  QJsonArray rulesA, rulesB;
  for (const Rule& r : rulesOnlyA) rulesA.append(r.n);
  for (const Rule& r : rulesOnlyB) rulesB.append(r.n);
  return QJsonObject{
      {QStringLiteral("moved"), moved},
      {QStringLiteral("rulesOnlyIn"), QJsonObject{{QStringLiteral("A"), rulesA}, {QStringLiteral("B"), rulesB}}},
      {QStringLiteral("changedSections"), changed},
      {QStringLiteral("onlyIn"), QJsonObject{{QStringLiteral("A"), onlyA}, {QStringLiteral("B"), onlyB}}}};
}

}  // namespace qvlVersions
