/*
 * Feeds a table view from one vector of terms, where the row number is the index into the vector.
 * SetTerms fills it and sort reorders it in place, so plain row numbers held by a caller stand
 * only until the next such call. The border, the click groups and the newest-year rows all tell
 * years apart by the start of the term id. BuildTermSet turns chosen rows back into a set, which
 * DateRangeText can describe.
 */
#include "qvlTermListModel.h"

#include "TextUtil.h"
#include "qvlTermChoice.h"
#include "zelk_PS_Term.h"
#include "zelk_PS_TermSet.h"

#include <QLocale>

#include <algorithm>

namespace {

QString YearOf(const zelk_PS::Term& term) { return term.ID_String().left(2); }

// Dates compare as dates; a missing date sorts first.
int CompareDates(const std::optional<QDate>& a, const std::optional<QDate>& b) {
  // A missing date becomes an invalid QDate, so two missing dates compare as equal.
  const QDate x = a.value_or(QDate()), y = b.value_or(QDate());
  if (x == y) return 0;
  if (!x.isValid()) return -1;
  if (!y.isValid()) return 1;
  return x < y ? -1 : 1;
}

}  // namespace

qvlTermListModel::qvlTermListModel(QObject* parent) : QAbstractTableModel(parent) {}
qvlTermListModel::~qvlTermListModel() = default;

void qvlTermListModel::SetTerms(const std::vector<std::shared_ptr<zelk_PS::Term>>& terms) {
  beginResetModel();
  pTerms.clear();
  // Null entries are left out because the sorting and the year checks dereference the rows without
  // testing them.
  for (const auto& t : terms)
    if (t) pTerms.push_back(t);
  std::stable_sort(pTerms.begin(), pTerms.end(), [](const auto& a, const auto& b) {
    return qvlTermChoice::CompareTermIDs(a->ID_String(), b->ID_String()) < 0;
  });
  endResetModel();
}

void qvlTermListModel::SetTerms(const zelk_PS::TermSet& terms) {
  std::vector<std::shared_ptr<zelk_PS::Term>> list;
  for (qsizetype n = 1; n <= terms.CountTerms(); ++n) list.push_back(terms.Term(n));
  SetTerms(list);
}

void qvlTermListModel::Clear() { SetTerms(std::vector<std::shared_ptr<zelk_PS::Term>>()); }

std::shared_ptr<zelk_PS::Term> qvlTermListModel::TermAt(int row) const {
  return row >= 0 && row < int(pTerms.size()) ? pTerms[size_t(row)] : nullptr;
}

bool qvlTermListModel::HasYearBorderBelow(int row) const {
  // The last row has no border, as there is no row below to compare with.
  if (row < 0 || row + 1 >= int(pTerms.size())) return false;
  return YearOf(*pTerms[size_t(row)]) != YearOf(*pTerms[size_t(row) + 1]);
}

std::vector<int> qvlTermListModel::YearGroupRows(int row) const {
  std::vector<int> rows;
  const auto clicked = TermAt(row);
  if (!clicked) return rows;
  // The whole list is scanned, since after a sort by name or date the rows of one year need not be
  // adjacent.
  for (int r = 0; r < int(pTerms.size()); ++r)
    if (YearOf(*pTerms[size_t(r)]) == YearOf(*clicked)) rows.push_back(r);
  return rows;
}

std::vector<int> qvlTermListModel::SelectionAfterClick(const std::vector<int>& selected, int row, eClick click) const {
  const std::vector<int> group = YearGroupRows(row);
  if (group.empty()) return selected;
  std::vector<int> result;
  if (click == kReplace) {
    result = group;
  } else if (click == kAdd) {
    result = selected;
    result.insert(result.end(), group.begin(), group.end());
  } else {
    const bool wasSelected = std::find(selected.begin(), selected.end(), row) != selected.end();
    // A toggle on an unselected row changes nothing. Otherwise its whole year goes: with rows 0
    // and 1 in one year and 2 and 3 in another, {0, 2, 3} toggled at row 2 leaves {0}.
    if (!wasSelected) return selected;
    for (int r : selected)
      if (std::find(group.begin(), group.end(), r) == group.end()) result.push_back(r);
  }
  // Adding a partly selected group leaves duplicates, and unique removes only neighbouring ones,
  // so the sort must come first.
  std::sort(result.begin(), result.end());
  result.erase(std::unique(result.begin(), result.end()), result.end());
  return result;
}

// Row 0 belongs to the newest year while the rows stand in term id order, as SetTerms leaves them.
std::vector<int> qvlTermListModel::NewestYearRows() const { return YearGroupRows(0); }

std::shared_ptr<zelk_PS::TermSet> qvlTermListModel::BuildTermSet(const std::vector<int>& rows) const {
  auto set = std::make_shared<zelk_PS::TermSet>();
  std::vector<int> sorted = rows;
  // Terms are added in display order, whatever order the rows were picked in; BuildTermMapping
  // pairs terms by position.
  std::sort(sorted.begin(), sorted.end());
  for (int r : sorted) set->AddTerm(TermAt(r));
  return set;
}

QString qvlTermListModel::DateRangeText(const zelk_PS::TermSet* selection) {
  if (!selection || selection->CountTerms() == 0) return QStringLiteral("(No Selection)");
  const auto shortDate = [](const std::optional<QDate>& d) {
    return d && d->isValid() ? QLocale::system().toString(*d, QLocale::ShortFormat) : QString();
  };
  return QStringLiteral("Date Range: ") + shortDate(selection->StartDate()) + QStringLiteral(" - ") +
         shortDate(selection->EndDate());
}

int qvlTermListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(pTerms.size()); }

int qvlTermListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant qvlTermListModel::data(const QModelIndex& index, int role) const {
  const auto term = TermAt(index.row());
  if (!term || role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case kTermID: return term->ID_String();
    case kName: return term->Name();
    case kAbbrev: return term->Abbreviation();
    case kFirstDay: return term->FirstDay_ShortDate();
    case kLastDay: return term->LastDay_ShortDate();
    default: return {};
  }
}

QVariant qvlTermListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // The titles must follow the order of eColumn, because the section number indexes this array
  // directly.
  static const char* const titles[] = {"TermID", "Name", "Abbrev", "FirstDay", "LastDay"};
  return section >= 0 && section < kColumnCount ? QString::fromLatin1(titles[section]) : QVariant();
}

void qvlTermListModel::sort(int column, Qt::SortOrder order) {
  const auto compare = [column](const zelk_PS::Term& a, const zelk_PS::Term& b) {
    switch (column) {
      case kName: return Text::Compare(a.Name(), b.Name());
      case kAbbrev: return Text::Compare(a.Abbreviation(), b.Abbreviation());
      case kFirstDay: return CompareDates(a.FirstDay(), b.FirstDay());
      case kLastDay: return CompareDates(a.LastDay(), b.LastDay());
      default: return qvlTermChoice::CompareTermIDs(a.ID_String(), b.ID_String());
    }
  };
  // Sent before the persistent indexes are read, because views may save their selection as such
  // indexes in reply.
  Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // The views' selections follow their terms to the new rows.
  const QModelIndexList before = persistentIndexList();
  std::vector<std::shared_ptr<zelk_PS::Term>> held;
  // Each index is remembered by its term, since its row number loses its meaning once the vector
  // is sorted.
  for (const QModelIndex& index : before) held.push_back(TermAt(index.row()));
  std::stable_sort(pTerms.begin(), pTerms.end(), [&](const auto& a, const auto& b) {
    const int c = compare(*a, *b);
    // Descending order tests c > 0 rather than negating the ascending test, so equal rows keep
    // their present order and stable_sort gets the strict ordering it requires.
    return order == Qt::AscendingOrder ? c < 0 : c > 0;
  });
  QModelIndexList after;
  for (qsizetype i = 0; i < before.size(); ++i) {
    const auto found = std::find(pTerms.begin(), pTerms.end(), held[size_t(i)]);
    after.push_back(found == pTerms.end() ? QModelIndex() : index(int(found - pTerms.begin()), before[i].column()));
  }
  changePersistentIndexList(before, after);
  Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
