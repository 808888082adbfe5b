/*
 * Turns section boxes and their students into the index arrays a qvlBalanceProblem holds, and
 * turns results back into box contents and report text. The constructor does all the reading in a
 * fixed order: sections first, then the students in them, then field values and matching, since
 * each stage sizes its arrays by the ones before. Section, student, field and value numbers are
 * positions in the member lists, so those lists and the problem's arrays must stay in step. Apply
 * writes a placement back to the boxes, while the spread and summary methods only format figures
 * from scores.
 */
#include "qvlBalanceModel.h"

#include "SectionFiller.h"
#include "TextUtil.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"

#include <QHash>

#include <unordered_map>
#include <unordered_set>

namespace {
QString JsonText(const QString& text) {
  QString out;
  out.reserve(text.size() + 2);
  out += QLatin1Char('"');
  for (const QChar c : text) {
    if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
      out += QLatin1Char('\\');
      out += c;
    } else if (c.unicode() < 0x20) {
      out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
    } else {
      out += c;
    }
  }
  out += QLatin1Char('"');
  return out;
}
}  // namespace

qvlBalanceModel::qvlBalanceModel(const Input& input) {
  // Sections are told apart by pointer. A box listed twice would otherwise enter its students
  // twice, under two section numbers.
  std::unordered_set<const qvlSectionObject*> seen;
  for (const auto& section : input.sections)
    if (section && seen.insert(section.get()).second) m_sections.push_back(section);
  for (const QString& name : input.fields)
    if (!Text::IsBlank(name)) m_fields << name;

  const int sections = int(m_sections.size());
  m_problem.sectionCount = sections;
  // -1 stands for no maximum; the optimiser checks a capacity only when it is 0 or more.
  m_problem.capacity.assign(size_t(sections), -1);
  m_problem.seats.assign(size_t(sections), 1.0);
  bool allLimited = sections > 0;
  // Maxima of 20 and 30 give seats 20 and 30. Add a third section without a maximum and all three
  // keep 1.0. The slot count is unsigned, so it is capped at 2^30 to fit an int.
  for (int s = 0; s < sections; ++s) {
    if (m_sections[size_t(s)]->MaxEnrollmentIsValid())
      m_problem.capacity[size_t(s)] = int(std::min<quint32>(m_sections[size_t(s)]->CountAllSlots(), 1u << 30));
    else
      allLimited = false;
  }
  // Shares go by seats only when every section has a maximum; otherwise
  // every section counts alike.
  if (allLimited)
    for (int s = 0; s < sections; ++s) m_problem.seats[size_t(s)] = m_problem.capacity[size_t(s)];

  // Both lists grow together, so a student's number is the same in each. Students are numbered
  // section by section, in the order their box gives them.
  for (int s = 0; s < sections; ++s)
    for (auto& object : m_sections[size_t(s)]->ContainedObjects(false))
      if (auto student = std::dynamic_pointer_cast<qvlStudentObject>(object)) {
        m_students.push_back(std::move(student));
        m_problem.section.push_back(s);
      }
  const int n = int(m_students.size());
  m_problem.movable.assign(size_t(n), 1);
  if (input.movable)
    for (int i = 0; i < n; ++i) m_problem.movable[size_t(i)] = input.movable(*m_students[size_t(i)]) ? 1 : 0;

  // Values: trimmed texts, equal when equal under the standard comparison;
  // a blank value is not balanced.
  const int fields = int(m_fields.size());
  m_problem.fieldCount = fields;
  m_problem.valueCount.assign(size_t(fields), 0);
  // One flat table, student by student: with 2 fields, student 3's value for field 1 is at 3 * 2 +
  // 1 = 7. Blank values stay at -1.
  m_problem.values.assign(size_t(n) * size_t(fields), -1);
  m_valueTexts.assign(size_t(fields), {});
  for (int f = 0; f < fields; ++f) {
    const auto resolved = qvlStudentObject::ResolveField(m_fields[f], input.nextYear);
    QHash<QString, int> codes;
    for (int i = 0; i < n; ++i) {
      const QString value = Text::Trim(m_students[size_t(i)]->GetField(resolved));
      if (value.isEmpty()) continue;
      // Case folding makes "Red", " red" and "Blue" codes 0, 0 and 1. The text kept for code 0 is
      // "Red", the first one met.
      const QString key = value.toCaseFolded();
      auto it = codes.constFind(key);
      if (it == codes.cend()) {
        // The size is read before the insert, so codes run 0, 1, 2 and equal the text's position
        // in m_valueTexts, which ValueText relies on.
        it = codes.insert(key, int(codes.size()));
        m_valueTexts[size_t(f)].push_back(value);
      }
      m_problem.values[size_t(i) * size_t(fields) + size_t(f)] = *it;
    }
    m_problem.valueCount[size_t(f)] = int(codes.size());
  }

  // Matching: one row of sections per distinct match name.
  if (input.matchType != SectionFiller::kMatchNone) {
    QHash<QString, int> classes;
    m_problem.fitClass.assign(size_t(n), -1);
    for (int i = 0; i < n; ++i) {
      const QString name = SectionFiller::GetMatchName(input.matchType, m_students[size_t(i)].get()).toCaseFolded();
      auto it = classes.constFind(name);
      if (it == classes.cend()) {
        it = classes.insert(name, int(classes.size()));
        // The row is worked out from the first student with this name and reused for the others,
        // so the match result must depend on the name alone.
        std::vector<char> row(size_t(sections), 0);
        for (int s = 0; s < sections; ++s)
          row[size_t(s)] = SectionFiller::StudentMatchesSection(input.matchType, m_students[size_t(i)].get(),
                                                                m_sections[size_t(s)].get())
                               ? 1
                               : 0;
        m_problem.fits.push_back(std::move(row));
      }
      m_problem.fitClass[size_t(i)] = *it;
    }
  }
}

// The placement needs one entry per student, in the order of Students(). Moves are measured
// against the sections recorded at construction, which this call does not update.
std::vector<std::pair<qvlBalanceModel::StudentPtr, qvlBalanceModel::SectionPtr>> qvlBalanceModel::Apply(
    const std::vector<int>& placement) const {
  std::vector<std::pair<StudentPtr, SectionPtr>> moved;
  const int sections = int(m_sections.size());
  std::vector<std::vector<StudentPtr>> arriving;
  arriving.resize(size_t(sections));
  std::unordered_set<const qvlStudentObject*> leaving;
  std::vector<char> changed(size_t(sections), 0);
  for (int i = 0; i < int(m_students.size()); ++i) {
    const int from = m_problem.section[size_t(i)], to = placement[size_t(i)];
    // A negative target leaves the student in place.
    if (from == to || to < 0 || from < 0) continue;
    leaving.insert(m_students[size_t(i)].get());
    arriving[size_t(to)].push_back(m_students[size_t(i)]);
    changed[size_t(from)] = changed[size_t(to)] = 1;
    moved.emplace_back(m_students[size_t(i)], m_sections[size_t(to)]);
  }
  // Each changed box is emptied once and refilled with its remaining students in their old order,
  // then the newcomers in student order. Unchanged boxes are not touched.
  for (int s = 0; s < sections; ++s) {
    if (!changed[size_t(s)]) continue;
    auto& box = *m_sections[size_t(s)];
    std::vector<std::shared_ptr<qvlStudentObject>> keep;
    for (auto& object : box.TakeObjects(false))
      if (auto student = std::dynamic_pointer_cast<qvlStudentObject>(object); student && !leaving.count(student.get()))
        keep.push_back(std::move(student));
    for (auto& student : arriving[size_t(s)]) keep.push_back(student);
    box.AddStudents(keep);
  }
  return moved;
}

std::vector<qvlBalanceModel::SpreadRow> qvlBalanceModel::SpreadRows(const qvlBalanceScore& before,
                                                                    const qvlBalanceScore& after) const {
  std::vector<SpreadRow> rows;
  // Rows follow field order, then value code, which is the order values were first met.
  for (int f = 0; f < m_problem.fieldCount; ++f)
    for (int v = 0; v < m_problem.valueCount[size_t(f)]; ++v)
      rows.push_back({m_fields[f], ValueText(f, v), before.Spread(f, v), after.Spread(f, v)});
  return rows;
}

QStringList qvlBalanceModel::SummaryLines(const qvlBalanceScore& before, const qvlBalanceScore& after) const {
  QStringList lines;
  lines << QStringLiteral("Field\tValue\tSpread before\tSpread after");
  for (const auto& row : SpreadRows(before, after))
    lines << QStringLiteral("%1\t%2\t%3\t%4").arg(row.field, row.value).arg(row.before).arg(row.after);
  // The empty value column keeps this line at four columns like the rest.
  lines << QStringLiteral("Friend requests met\t\t%1 of %2\t%3 of %4")
               .arg(before.FriendsMet())
               .arg(before.FriendsAsked())
               .arg(after.FriendsMet())
               .arg(after.FriendsAsked());
  return lines;
}

QString qvlBalanceModel::SummaryJson(const qvlBalanceScore& score) const {
  const auto summary = score.Summarise();
  QString json = QStringLiteral("{\"fields\": {");
  // The worst spreads are indexed by field number, in step with m_fields.
  for (int f = 0; f < m_problem.fieldCount; ++f) {
    if (f) json += QStringLiteral(", ");
    json += JsonText(m_fields[f]) + QStringLiteral(": ") + QString::number(summary.worstSpread[size_t(f)]);
  }
  json +=
      QStringLiteral("}, \"friends\": {\"asked\": %1, \"met\": %2}}").arg(summary.friendsAsked).arg(summary.friendsMet);
  return json;
}
