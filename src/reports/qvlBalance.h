#pragma once
// The balance numbers of one page: for each section, how many of its
// students hold each value of one student field, its size and its maximum,
// and the share each value has among all the students of the page, so a
// section that holds too many of one value stands out.

#include "Dictionary.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class qvlCanvas;
class qvlSectionObject;

namespace qvlReports {

struct BalanceSection {
  std::shared_ptr<qvlSectionObject> section;
  QString label;               // the section key, or its masked label when details are hidden
  qint64 students = 0;         // students in the section
  qint64 maximum = 0;          // its maximum enrollment; 0 when it has no valid one (unlimited)
  std::vector<qint64> counts;  // per value, in the order of BalanceData::values
};

struct BalanceData {
  QString pageName;    // the page's name
  QString field;       // the field's name
  QString fieldLabel;  // its alias, or the name
  // The values met on the page (the stats' reading: gender letter for
  // GENDER, trimmed, "<blank>" when empty), in text order, so a value keeps
  // its place (and colour) however students move.
  QStringList values;
  std::vector<qint64> pageCounts;  // per value, among every student of the page
  // Per value, its spread over the sections (qvlBalanceScore: max - min of
  // the counts for sections of equal seats, else the largest distance from
  // the share by seats, rounded up); above 1 the value is marked uneven.
  std::vector<int> spreads;
  qint64 pageStudents = 0;               // loose, grouped and in sections
  std::vector<BalanceSection> sections;  // in layer order

  // The share of value i among the page's students, 0 to 1.
  double PageShare(qsizetype i) const;
  int Spread(qsizetype i) const { return i >= 0 && size_t(i) < spreads.size() ? spreads[size_t(i)] : 0; }
  static bool IsUneven(int spread) { return spread > 1; }
  // A header line "Section", "Students", "Maximum" and the values, a line
  // per section, and a line "(page)" with the page's counts; tab-separated,
  // each ended by "\n", and when there are sections and values a line
  // "(spread)" with each value's spread. A section without a valid maximum
  // shows "Unlimited".
  QString ToTSV() const;
};

BalanceData BuildBalance(qvlCanvas& canvas, qint64 page, const QString& field, bool usingNextYearFields,
                         bool hidingSectionDetails, const TextDictionary* aliases = nullptr);

}  // namespace qvlReports
