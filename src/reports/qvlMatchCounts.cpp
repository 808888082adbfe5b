/*
 * Tallies the sections, section space and students of a page by house or team match name and lays
 * the tallies out as one table. Names taken from the canvas pass through a MatchNameValidator
 * before they become dictionary keys, so an unknown name is counted under its marked form. The
 * document overload of BuildCountsTable shares one validator among its five tallies, so later ones
 * reuse the answers cached by earlier ones. It then hands the dictionaries to the other overload,
 * which merges them into rows and needs no canvas.
 */
#include "qvlMatchCounts.h"

#include "SectionFiller.h"
#include "TextUtil.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_PS_HouseData.h"
#include "zelk_PS_TeamData.h"

#include <algorithm>

namespace qvlReports {

namespace {

const QString kTab = QStringLiteral("\t");

// The sum is held down at each addition, so a key that has reached kUnlimitedSpace stays there:
// 9999999 + 30 is stored as 9999999. BuildCountsTable compares with exactly that value to print
// "(Unlimited)"; a larger sum would show as a plain number.
void AddCapped(CountsDictionary& counts, const QString& key, qint64 amount) {
  counts.Set(key, std::min(counts.Value(key, 0) + amount, kUnlimitedSpace));
}

// Counts by the exact spelling first (no case folding per student), then
// validates each distinct name once, in the order first met.
class RawCounts {
 public:
  void Add(const QString& name) {
    auto it = m_counts.find(name);
    if (it == m_counts.end()) {
      m_counts.insert(name, 1);
      m_order << name;
    } else {
      ++*it;
    }
  }
  CountsDictionary Validated(qint64 type, const MatchNameValidator& validator) const {
    CountsDictionary counts;
    for (const QString& name : m_order) {
      const QString key = validator.Validate(type, name);
      // If two raw names end at the same dictionary key, their counts add up instead of the later
      // one replacing the earlier.
      counts.Set(key, counts.Value(key, 0) + m_counts.value(name));
    }
    return counts;
  }

 private:
  QHash<QString, qint64> m_counts;
  // QHash iterates in no dependable order, so this list is what carries the order of first
  // appearance into the dictionary.
  QStringList m_order;
};

}  // namespace

QString BadNamePrefix() { return QStringLiteral("~BAD: "); }

QString GetSectionMatchNameForType(qint64 type, const qvlSectionObject* section) {
  return SectionFiller::GetMatchName(type, section);
}

QString GetStudentMatchNameForType(qint64 type, const qvlStudentObject* student) {
  return SectionFiller::GetMatchName(type, student);
}

MatchNameValidator::MatchNameValidator(std::shared_ptr<const zelk_PS::HouseDataList> houses,
                                       std::shared_ptr<const zelk_PS::TeamDataList> teams)
    : m_houses(std::move(houses)), m_teams(std::move(teams)) {}

MatchNameValidator::MatchNameValidator(const qvlDocument& document)
    : MatchNameValidator(document.pHouses, document.pTeams) {}

// Every type but kCountByHouse is looked up among the teams, so callers must pass one of the two
// single types. Without the list in question no name counts as known, and each non-empty one gets
// the prefix.
QString MatchNameValidator::ValidatePart(qint64 type, const QString& name) const {
  if (name.isEmpty()) return name;
  const bool known = type == kCountByHouse ? (m_houses && m_houses->HasHouseWithName(name))
                                           : (m_teams && m_teams->HasTeamWithName(name));
  return known ? name : BadNamePrefix() + name;
}

QString MatchNameValidator::Validate(qint64 type, const QString& name) const {
  // Besides letting other types through unchanged, this keeps the index into m_known within its
  // four slots; slot 0 stays empty.
  if (type < kCountByHouse || type > kCountByHouseAndTeam) return name;
  // The answer keeps the name's spelling, so only the same spelling may
  // reuse it.
  QHash<QString, QString>& known = m_known[type];
  if (const auto it = known.constFind(name); it != known.cend()) return *it;
  QString answer;
  if (type == kCountByHouseAndTeam) {
    // The split keeps empty parts, so a tab followed by a team is still two parts, with a blank
    // house that passes. With house Blue known and team Red unknown, "Blue", tab, "Red" becomes
    // "Blue", tab, "~BAD: Red"; "Blue" alone has one part and becomes "~BAD: Blue".
    const QStringList parts = name.split(QLatin1Char('\t'));
    answer = parts.size() == 2 ? ValidatePart(kCountByHouse, parts[0]) + kTab + ValidatePart(kCountByTeam, parts[1])
                               : BadNamePrefix() + name;
  } else {
    answer = ValidatePart(type, name);
  }
  // This writes to a mutable member from a const method and takes no lock, so one validator must
  // not be used by two threads at once.
  known.insert(name, answer);
  return answer;
}

CountsDictionary BuildSectionCountsDictionary(const qvlCanvas& canvas, qint64 page, qint64 type,
                                              const MatchNameValidator& validator) {
  RawCounts counts;
  for (const auto& section : canvas.GetSectionsForPage(page))
    counts.Add(GetSectionMatchNameForType(type, section.get()));
  return counts.Validated(type, validator);
}

CountsDictionary BuildSectionSlotCountsDictionary(const qvlCanvas& canvas, qint64 page, qint64 type,
                                                  const MatchNameValidator& validator) {
  // The filler's own capacity counts: alphabetical fill keeps the sections
  // in the order given, and no students are needed for them.
  const SectionFiller filler(SectionFiller::kFillAlphabetical, type, canvas.GetSectionsForPage(page),
                             SectionFiller::StudentList{}, false);
  CountsDictionary counts;
  // Filler entries whose names validate to the same key are summed here, under the same cap.
  for (const auto& entry : filler.SectionSlotCounts())
    AddCapped(counts, validator.Validate(type, entry.key), entry.value);
  return counts;
}

CountsDictionary BuildStudentCountsDictionary(qvlCanvas& canvas, qint64 page, qint64 type, bool selectedOnly,
                                              bool inSectionsOnly, const MatchNameValidator& validator) {
  RawCounts counts;
  for (const auto& student : canvas.GetStudents(page, selectedOnly, inSectionsOnly, false, nullptr))
    counts.Add(GetStudentMatchNameForType(type, student.get()));
  return counts.Validated(type, validator);
}

// Blank names are found by asking for "(none)". If a house really has that name, the row created
// first is returned.
qsizetype CountsTable::FindRowWithName(const QString& name) const {
  for (size_t i = 0; i < rows.size(); ++i)
    if (Text::Equals(rows[i].value(0), name)) return qsizetype(i);
  return -1;
}

QString CountsTable::ToTSV() const {
  QString out = headings.join(kTab) + QLatin1Char('\n');
  for (const QStringList& row : rows) out += row.join(kTab) + QLatin1Char('\n');
  return out;
}

CountsTable BuildCountsTable(qint64 type, const CountsDictionary& sectionCounts, const CountsDictionary& sectionSpace,
                             const CountsDictionary& selectedStudents, const CountsDictionary& inSectionStudents,
                             const CountsDictionary& totalStudents) {
  CountsTable table;
  const bool teams = type == kCountByTeam;
  table.title = teams ? QStringLiteral("Team Counts") : QStringLiteral("House Counts");
  table.headings = {teams ? QStringLiteral("Team") : QStringLiteral("House"),
                    QStringLiteral("Sections"),
                    QStringLiteral("Section Space"),
                    QStringLiteral("Students (Selected)"),
                    QStringLiteral("Students (In Sections)"),
                    QStringLiteral("Students (Total)")};
  // Rows are found by name without regard to case, as names compare
  // everywhere, and show the spelling met first. The row of names left
  // blank reads "(none)" but is a row of its own: a house of that name is
  // another row.
  QHash<QString, qsizetype> index;
  qsizetype blankRow = -1;
  // The returned reference points into table.rows and lasts only until the next call, which may
  // grow the vector. Callers therefore write their cell at once and keep nothing.
  const auto rowFor = [&](const QString& key) -> QStringList& {
    const QString name = Text::Trim(key);
    const auto newRow = [&](const QString& shown) {
      // The row gets all six columns at once, so the fills below can assign to any column by
      // index, and a count that never comes stays empty text.
      table.rows.push_back(QStringList{shown, {}, {}, {}, {}, {}});
      return qsizetype(table.rows.size()) - 1;
    };
    if (name.isEmpty()) {
      if (blankRow < 0) blankRow = newRow(QStringLiteral("(none)"));
      return table.rows[size_t(blankRow)];
    }
    // Only the look-up key is folded: "Blue" and then "BLUE" share one row, which reads "Blue".
    const QString folded = name.toCaseFolded();
    auto it = index.constFind(folded);
    if (it == index.cend()) it = index.insert(folded, newRow(name));
    return table.rows[size_t(*it)];
  };
  // Sections are entered first, so their order and spelling lead the table; names met only among
  // the students are appended below.
  for (const auto& e : sectionCounts) rowFor(e.key)[1] = QString::number(e.value);
  for (const auto& e : sectionSpace)
    rowFor(e.key)[2] = e.value == kUnlimitedSpace ? QStringLiteral("(Unlimited)") : QString::number(e.value);
  // The order of this array must match the last three headings, since entry 0 fills column 3,
  // entry 1 column 4 and entry 2 column 5.
  const CountsDictionary* students[] = {&selectedStudents, &inSectionStudents, &totalStudents};
  for (int column = 0; column < 3; ++column)
    for (const auto& e : *students[column]) rowFor(e.key)[3 + column] = QString::number(e.value);
  return table;
}

CountsTable BuildCountsTable(const qvlDocument& document, qint64 page, qint64 type) {
  auto* canvas = dynamic_cast<qvlCanvas*>(document.Canvas());
  // The cast also gives null for a null canvas. The result then has its title and headings but no
  // rows.
  if (!canvas) return BuildCountsTable(type, {}, {}, {}, {}, {});
  const MatchNameValidator validator(document);
  return BuildCountsTable(type, BuildSectionCountsDictionary(*canvas, page, type, validator),
                          BuildSectionSlotCountsDictionary(*canvas, page, type, validator),
                          BuildStudentCountsDictionary(*canvas, page, type, true, false, validator),
                          BuildStudentCountsDictionary(*canvas, page, type, false, true, validator),
                          BuildStudentCountsDictionary(*canvas, page, type, false, false, validator));
}

}  // namespace qvlReports
