/*
 * Keeps a course's section numbers free of duplicates and sorts them by value, comparing
 * zero-padded keys while the numbers themselves stay as entered.
 */
#include "CourseInfo.h"

#include "TextUtil.h"

#include <algorithm>
#include <vector>

namespace {
bool StartsWithDigit(const QString& s) { return !s.isEmpty() && s[0] >= u'0' && s[0] <= u'9'; }
}  // namespace

qint64 CourseInfo::CalculateNumericLength(const QString& text) {
  qint64 n = 0;
  while (n < text.size() && text[n] >= u'0' && text[n] <= u'9') ++n;
  return n;
}

void CourseInfo::AddSectionNumber(const QString& s) {
  if (Text::Trim(s).size() < 1) return;
  for (const QString& existing : pSectionNumbers)
    if (Text::Equals(existing, s)) return;
  pSectionNumbers.push_back(s);
}

void CourseInfo::SortSectionNumbers() {
  qint64 longest = 0;
  for (const QString& s : pSectionNumbers)
    if (StartsWithDigit(s)) longest = std::max(longest, CalculateNumericLength(s));
  std::vector<std::pair<QString, QString>> keyed;  // sort key, section number
  keyed.reserve(size_t(pSectionNumbers.size()));
  for (const QString& s : pSectionNumbers) {
    QString key = s;
    const qint64 length = CalculateNumericLength(s);
    // Padding makes the leading digit runs equally long, so text order agrees with numeric order:
    // beside "10" the longest run is 2, so "2B" gets the key "02B" and lands before "10".
    if (longest > 0 && StartsWithDigit(s) && length < longest) key = QString(longest - length, QLatin1Char('0')) + s;
    keyed.emplace_back(key, s);
  }
  // Stable, because padding can make keys equal: beside "10", both "2" and "02" have the key "02"
  // and keep their list order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return Text::Less(a.first, b.first); });
  pSectionNumbers.clear();
  for (const auto& k : keyed) pSectionNumbers.push_back(k.second);
}

void CourseInfo::PopulatePopupFromSectionNumbers(const std::function<void(const QString&)>& addRow) const {
  for (const QString& s : pSectionNumbers) addRow(s);
}
