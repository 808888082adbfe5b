/*
 * Checks what is typed for a section and lays out the tree of its dependent sections.
 * CheckExpression first normalises the text and then tests it term by term, handing back both the
 * text and the verdict. The dependent-section functions share SplitDependentKeys and ask the
 * SectionDataSet which keys can be reached from a listed one, so that a loop is refused by
 * ValidateDependentSections and marked in the rows of BuildDependentSectionRows. For those rows
 * RowBuilder does the work, with Add and Expand calling each other down the tree.
 */
#include "qvlSectionRules.h"

#include "TextUtil.h"
#include "zelk_PS_HouseData.h"
#include "zelk_PS_SectionData.h"
#include "zelk_PS_SectionDataSet.h"
#include "zelk_PS_TeamData.h"

namespace qvlSectionRules {

QString InternalErrorMessage() { return QStringLiteral("Internal Error (ESV) - please contact tech support."); }
QString CourseNumberMessage() { return QStringLiteral("You must select a valid Course Number."); }
QString SectionNumberMessage() { return QStringLiteral("You must enter a valid Section Number."); }
QString DuplicateMessage() {
  return QStringLiteral("There is already a section with that Course Name and Section Number - there can only be one.");
}
QString DeletedTwinMessage() {
  return QStringLiteral(
      "There is a deleted section with that Course Name and Section Number - you need to restore that section and "
      "edit it.");
}
QString TermIDMessage() { return QStringLiteral("You must select a valid TermID."); }
QString RoomMessage() { return QStringLiteral("You must enter a valid Room."); }
QString TeacherMessage() { return QStringLiteral("You must select a valid Teacher."); }
QString TeamMessage() { return QStringLiteral("You must select a valid Team."); }
QString ExpressionMessage() { return QStringLiteral("You must enter a valid Expression."); }
QString DependentSectionsMessage() { return QStringLiteral("You must enter valid Dependent Section(s)."); }

QString WithoutTabs(const QString& text) {
  // Text with no tab is returned as it is, which only shares the QString's data. One tab gives one
  // space, so the length stays the same.
  if (!text.contains(QLatin1Char('\t'))) return text;
  QString copy = text;
  copy.replace(QLatin1Char('\t'), QLatin1Char(' '));
  return copy;
}

QString CleanField(const QString& text) { return Text::Trim(WithoutTabs(text)); }

QStringList HouseNames(const zelk_PS::HouseDataList* houses) {
  QStringList names;
  if (houses)
    for (qsizetype i = 1; i <= houses->CountHouses(); ++i)
      if (const auto h = houses->GetHouse(i)) names << h->Name();
  return names;
}

QStringList TeamNames(const zelk_PS::TeamDataList* teams) {
  QStringList names;
  if (teams)
    for (qsizetype i = 1; i <= teams->CountTeams(); ++i)
      if (const auto t = teams->GetTeam(i)) names << t->Name();
  return names;
}

namespace {

bool IsDigits(QStringView piece) {
  for (QChar c : piece)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

// Days keep their case in the stored text; "a" is day A.
bool IsDayLetter(QStringView piece) {
  // This also refuses an empty piece, which IsDigits lets through, so "1(A,,B)" fails although
  // "1,,2(A)" passes.
  if (piece.size() != 1) return false;
  const QChar c = piece[0].toUpper();
  return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

// Every piece between "," and "-" passes the test.
template <class Test>
bool AllPieces(QStringView list, Test test) {
  // "1-3,5" splits into "1-3" and "5", and those into "1", "3" and "5". Each piece is tested
  // alone, so the two ends of a range are not compared.
  for (QStringView item : list.split(QLatin1Char(',')))
    for (QStringView piece : item.split(QLatin1Char('-')))
      if (!test(piece)) return false;
  return true;
}

bool TermIsValid(QStringView term) {
  const qsizetype open = term.indexOf(QLatin1Char('('));
  const qsizetype close = term.indexOf(QLatin1Char(')'));
  if (open < 0 || close < 0 || close < open) return false;
  // A second parenthesis of either kind means two terms typed without a blank between them, as in
  // "1(A)2(B)", or a nested list; both are refused.
  if (term.indexOf(QLatin1Char('('), open + 1) >= 0 || term.indexOf(QLatin1Char(')'), close + 1) >= 0) return false;
  const QStringView periods = term.left(open).trimmed();
  const QStringView days = term.mid(open + 1, close - open - 1).trimmed();
  if (periods.isEmpty() || days.isEmpty()) return false;
  // Empty pieces pass ("1-(A)", "1,,2(A)"), as they always have.
  return AllPieces(periods, [](QStringView p) { return IsDigits(p); }) &&
         AllPieces(days, [](QStringView p) { return IsDayLetter(p); });
}

}  // namespace

ExpressionCheck CheckExpression(const QString& text) {
  ExpressionCheck result;
  const QString trimmed = Text::Trim(text);
  QString normalised;
  normalised.reserve(trimmed.size());
  for (qsizetype i = 0; i < trimmed.size(); ++i) {
    const QChar c = trimmed[i];
    // A blank is kept only when the character before it in the trimmed text is ")". Thus "1 - 3
    // (A)  5(B)" becomes "1-3(A) 5(B)": the second of the two blanks follows a blank, not a
    // parenthesis, and is dropped.
    if (!IsBlank(c)) {
      normalised.append(c);
    } else if (i > 0 && trimmed[i - 1] == QLatin1Char(')')) {
      normalised.append(QLatin1Char(' '));
    }
  }
  // Set before the terms are tested, so a caller gets the normalised text of an invalid expression
  // too.
  result.normalised = normalised;
  if (normalised.isEmpty()) return result;
  bool any = false;
  for (QStringView term : QStringView(normalised).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (!TermIsValid(term)) return result;
    any = true;
  }
  result.valid = any;
  return result;
}

bool HasMatchingDeletedSection(const DeletedRecords& deleted, const QString& courseNumber, const QString& sectionNumber,
                               const zelk_PS::SectionData* self) {
  const QString course = Text::Trim(courseNumber);
  const QString section = Text::Trim(sectionNumber);
  // self is compared by address, so another record with the same two numbers still counts as a
  // twin. Null records are skipped.
  for (const auto& record : deleted)
    if (record && record.get() != self && Text::Equals(Text::Trim(record->CourseNumber()), course) &&
        Text::Equals(Text::Trim(record->SectionNumber()), section))
      return true;
  return false;
}

QStringList SplitDependentKeys(const QString& text, bool keepEmpty) {
  QStringList keys;
  for (const QString& entry : text.split(QLatin1Char(','))) {
    const QString key = Text::Trim(entry);
    if (keepEmpty || !key.isEmpty()) keys.push_back(key);
  }
  return keys;
}

namespace {

bool ListHas(const QStringList& list, const QString& key) {
  for (const QString& k : list)
    if (Text::Equals(k, key)) return true;
  return false;
}

}  // namespace

bool ValidateDependentSections(const QString& text, const QString& workingKey, const zelk_PS::SectionDataSet& set,
                               bool allowTopLevel) {
  const QString trimmed = Text::Trim(text);
  if (trimmed.isEmpty()) return true;
  // Empty entries are dropped here, so "A,,B" is checked as A and B, and a text of commas alone is
  // valid.
  for (const QString& key : SplitDependentKeys(trimmed, false)) {
    if (Text::Equals(key, workingKey)) return false;
    const auto section = set.GetSection(key);
    if (!section) return false;
    if (!section->IsDependent() && !allowTopLevel) return false;
    QStringList reachable;
    set.BuildListOfDependentSectionKeys(key, reachable);
    // The first test finds a way back to the working section through others, such as X listing A
    // and A listing X; the second finds a loop that does not touch it, such as A listing B and B
    // listing A.
    if (ListHas(reachable, workingKey) || ListHas(reachable, key)) return false;
  }
  return true;
}

namespace {

class RowBuilder {
 public:
  RowBuilder(const QString& workingKey, const zelk_PS::SectionDataSet& set) : m_workingKey(workingKey), m_set(set) {}

  // Appends the row for key under parent; a folder row is expanded at once,
  // so its children follow it (the order of expanding every row in turn).
  void Add(const QString& key, bool exists, int parent) {
    DependentRow row;
    row.parent = parent;
    row.depth = parent < 0 ? 0 : m_rows[size_t(parent)].depth + 1;
    // Tested before exists, because a working section that is out of the set would otherwise be
    // shown as missing.
    if (Text::Equals(key, m_workingKey)) {
      row.text = key + QStringLiteral(" (This Section)");
      m_rows.push_back(row);
      return;
    }
    if (!exists) {
      row.text = key + QStringLiteral(" (Missing)");
      m_rows.push_back(row);
      return;
    }
    const auto section = m_set.GetSection(key);
    if (!section) {
      row.text = key + QStringLiteral(" (Internal error - contact tech support (DSLB-ADS-NSD))");
      m_rows.push_back(row);
      return;
    }
    if (!section->IsDependent()) {
      row.text = key + QStringLiteral(" (Not Dependent Only)");
      m_rows.push_back(row);
      return;
    }
    const QString ownKey = section->GetSectionDataKey();
    row.text = ownKey;
    // The ancestor test is what ends the recursion in a loop. If A lists B and B lists A, the rows
    // are A, B under A, and A under B; that last row finds A above it and stays a plain row with
    // no key.
    if (Text::IsBlank(section->DependentSecs()) || AnyAncestorHasKey(key, parent)) {
      m_rows.push_back(row);
      return;
    }
    row.folder = true;
    row.key = key;
    // The dependents listed, present or not: the working section is out of
    // the set while it is edited, and a loop through it must still show.
    QStringList reachable;
    m_set.BuildListOfDependentSectionKeys(key, reachable);
    if (ListHas(reachable, m_workingKey) || ListHas(reachable, key))
      row.text += QStringLiteral(" (Dependent Section Loop)");
    m_rows.push_back(row);
    // The row has to be in m_rows first, since Expand reads its key from there and the children
    // point to its index.
    Expand(int(m_rows.size()) - 1);
  }

  std::vector<DependentRow> Take() { return std::move(m_rows); }

 private:
  void Expand(int index) {
    // A copy of the key and an index, not a reference to the row: each Add below may grow m_rows
    // and move its elements.
    const QString key = Text::Trim(m_rows[size_t(index)].key);
    if (key.isEmpty()) return;
    const auto section = m_set.GetSection(key);
    if (!section) {
      Add(key, false, index);
      return;
    }
    for (const QString& entry : SplitDependentKeys(Text::Trim(section->DependentSecs()), false))
      Add(entry, m_set.HasSection(entry), index);
  }

  bool AnyAncestorHasKey(const QString& key, int row) const {
    // The walk follows the parent indexes up to -1, so a key that appears in another branch does
    // not count and can be expanded there as well.
    while (row >= 0 && row < int(m_rows.size())) {
      if (Text::Equals(m_rows[size_t(row)].key, key)) return true;
      row = m_rows[size_t(row)].parent;
    }
    return false;
  }

  // Both references are held for the builder's life, so the caller's key and set must outlive it.
  const QString& m_workingKey;
  const zelk_PS::SectionDataSet& m_set;
  std::vector<DependentRow> m_rows;
};

}  // namespace

std::vector<DependentRow> BuildDependentSectionRows(const QString& workingKey, const QString& text,
                                                    const zelk_PS::SectionDataSet* set) {
  const QString trimmed = Text::Trim(text);
  if (!set || trimmed.isEmpty()) return {};
  RowBuilder builder(workingKey, *set);
  // Empty entries are kept at the top level, while Expand drops them in nested lists.
  for (const QString& entry : SplitDependentKeys(trimmed, true)) builder.Add(entry, set->HasSection(entry), -1);
  return builder.Take();
}

}  // namespace qvlSectionRules
