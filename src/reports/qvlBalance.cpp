/*
 * Counts how many students of a page hold each value of one field, per section and for the whole
 * page, and renders the result as tab-separated text. Values are numbered in the order they are
 * first met, and the counting uses those numbers. Once every student is read, one permutation puts
 * the values and all count lists into text order, so an index means the same value everywhere. The
 * spreads come last, from the sorted counts, by handing the students counted in sections to the
 * shared balance score.
 */
#include "qvlBalance.h"

#include "qvlBalanceScore.h"

#include "TextUtil.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace qvlReports {

namespace {

// Reads the stats' value of one field from many students: the field name
// resolved once, the values numbered by text (letter case aside).
class ValueReader {
 public:
  ValueReader(const QString& field, bool usingNextYearFields)
      : m_gender(Text::Equals(Text::Trim(field), QStringLiteral("GENDER"))),
        m_field(qvlStudentObject::ResolveField(Text::Trim(field), usingNextYearFields)) {}

  // Returns the number of the student's value, giving out the next free one at first sight; the
  // spelling met first becomes the shown text. "A" and " A " are two spellings with one number,
  // because trimming comes before the index look-up.
  int ValueOf(const qvlStudentObject& student) {
    const QString raw = m_gender ? student.GetGenderLetter() : student.GetField(m_field);
    // The same spelling again (the usual case) costs one hash look-up.
    if (const auto it = m_spellings.constFind(raw); it != m_spellings.cend()) return *it;
    QString value = Text::Trim(raw);
    if (value.isEmpty()) value = QStringLiteral("<blank>");
    int id = 0;
    if (const int* known = m_index.Find(value)) {
      id = *known;
    } else {
      id = int(m_values.size());
      m_index.Set(value, id);
      m_values << value;
    }
    m_spellings.insert(raw, id);
    return id;
  }
  const QStringList& Values() const { return m_values; }

 private:
  bool m_gender;
  qvlStudentObject::ResolvedField m_field;
  Dictionary<int> m_index;
  QHash<QString, int> m_spellings;
  QStringList m_values;
};

// Grows the list only as far as the value needs: value 3 counted into an empty list leaves {0, 0,
// 0, 1}. Lists may therefore differ in length until BuildBalance reorders them.
void Count(std::vector<qint64>& counts, int value) {
  if (size_t(value) >= counts.size()) counts.resize(size_t(value) + 1, 0);
  ++counts[size_t(value)];
}

}  // namespace

// A value held by 6 of 24 students gives 0.25; a page without students gives 0 instead of a
// division by zero.
double BalanceData::PageShare(qsizetype i) const {
  if (pageStudents <= 0 || i < 0 || size_t(i) >= pageCounts.size()) return 0;
  return double(pageCounts[size_t(i)]) / double(pageStudents);
}

QString BalanceData::ToTSV() const {
  const QLatin1Char tab('\t');
  QString out = QStringLiteral("Section\tStudents\tMaximum");
  for (const QString& v : values) out += tab + v;
  out += QLatin1Char('\n');
  for (const BalanceSection& s : sections) {
    out += s.label + tab + QString::number(s.students) + tab +
           (s.maximum > 0 ? QString::number(s.maximum) : QStringLiteral("Unlimited"));
    for (qint64 c : s.counts) out += tab + QString::number(c);
    out += QLatin1Char('\n');
  }
  // The Maximum column is left empty here, so the page counts still line up under their values.
  out += QStringLiteral("(page)") + tab + QString::number(pageStudents) + tab;
  for (qint64 c : pageCounts) out += tab + QString::number(c);
  out += QLatin1Char('\n');
  if (!sections.empty() && !values.isEmpty()) {
    out += QStringLiteral("(spread)") + tab + tab;
    for (qsizetype i = 0; i < values.size(); ++i) out += tab + QString::number(Spread(i));
    out += QLatin1Char('\n');
  }
  return out;
}

BalanceData BuildBalance(qvlCanvas& canvas, qint64 page, const QString& field, bool usingNextYearFields,
                         bool hidingSectionDetails, const TextDictionary* aliases) {
  BalanceData data;
  if (const auto p = canvas.GetDocumentPage(page)) data.pageName = p->GetName();
  data.field = Text::Trim(field);
  data.fieldLabel = aliases ? aliases->Value(data.field) : QString();
  if (data.fieldLabel.isEmpty()) data.fieldLabel = data.field;
  ValueReader reader(data.field, usingNextYearFields);

  // Every student of the page is read once: in its section, in its group
  // or lying loose.
  std::vector<qint64> pageCounts;
  // The page totals rise for every student in a box; the box's own totals rise only when pointers
  // are given, which the group loop leaves null.
  const auto countBox = [&](const qvlContainerObject& box, std::vector<qint64>* boxCounts, qint64* boxStudents) {
    box.ForEachContainedObject([&](const qvlObject* object) {
      const auto* student = dynamic_cast<const qvlStudentObject*>(object);
      if (!student) return;
      const int value = reader.ValueOf(*student);
      Count(pageCounts, value);
      ++data.pageStudents;
      if (boxCounts) Count(*boxCounts, value);
      if (boxStudents) ++*boxStudents;
    });
  };
  for (const auto& section : canvas.GetSectionsForPage(page)) {
    BalanceSection s;
    s.section = section;
    s.label = hidingSectionDetails ? section->MaskedSectionLabel() : section->GetKey();
    s.maximum = section->MaxEnrollmentIsValid() ? qint64(section->CountAllSlots()) : 0;
    countBox(*section, &s.counts, &s.students);
    data.sections.push_back(std::move(s));
  }
  for (qint64 i = 1; i <= canvas.CountGroupsForPage(page); ++i)
    if (const auto group = canvas.GetGroupForPage(page, i)) countBox(*group, nullptr, nullptr);
  for (qint64 i = 1; i <= canvas.CountObjects(page, qvlCanvas::kStudentsLayer); ++i) {
    if (const auto student = canvas.GetStudentForPage(page, i)) {
      Count(pageCounts, reader.ValueOf(*student));
      ++data.pageStudents;
    }
  }

  // Values in text order; the counts follow them.
  const QStringList& met = reader.Values();
  // order[i] is the old number of the value that moves to place i. If M was met first (0) and F
  // second (1), text order gives {1, 0}, and counts {5, 3} become {3, 5}.
  std::vector<int> order(size_t(met.size()));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return Text::Less(met[a], met[b]); });
  const auto reorder = [&](const std::vector<qint64>& counts) {
    std::vector<qint64> sorted(order.size(), 0);
    // A section that never met the later values has a shorter list, and the missing places stay 0:
    // with the order {1, 0}, {5} becomes {0, 5}.
    for (size_t i = 0; i < order.size(); ++i)
      if (size_t(order[i]) < counts.size()) sorted[i] = counts[size_t(order[i])];
    return sorted;
  };
  for (int i : order) data.values << met[i];
  data.pageCounts = reorder(pageCounts);
  for (BalanceSection& s : data.sections) s.counts = reorder(s.counts);

  // The spreads come from the one score of a placement, over the counts as
  // read here (one student per count; shares by seats when every section
  // has a maximum).
  qvlBalanceProblem problem;
  problem.sectionCount = int(data.sections.size());
  problem.fieldCount = 1;
  problem.valueCount = {int(data.values.size())};
  // One section without a maximum is enough to give all sections equal seats: maximums 20, 30 and
  // 0 yield seats 1, 1 and 1.
  bool allLimited = !data.sections.empty();
  for (const BalanceSection& s : data.sections) allLimited = allLimited && s.maximum > 0;
  for (int k = 0; k < problem.sectionCount; ++k) {
    const BalanceSection& s = data.sections[size_t(k)];
    problem.seats.push_back(allLimited ? double(s.maximum) : 1.0);
    problem.capacity.push_back(-1);
    // The score takes one entry per student, so the counts are unrolled into two parallel lists:
    // counts {2, 1} in section 0 add sections 0, 0, 0 and values 0, 0, 1.
    for (size_t v = 0; v < s.counts.size(); ++v)
      for (qint64 c = 0; c < s.counts[v]; ++c) {
        problem.section.push_back(k);
        problem.values.push_back(int(v));
      }
  }
  problem.movable.assign(problem.section.size(), 0);
  const qvlBalanceScore score(problem, problem.section);
  // Field 0 is the only field of the problem, and v runs in the order of data.values, so spreads
  // and values share their index.
  for (int v = 0; v < int(data.values.size()); ++v) data.spreads.push_back(score.Spread(0, v));
  return data;
}

}  // namespace qvlReports
