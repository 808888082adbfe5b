/*
 * Stateless conversions between stored values and the texts PowerSchool uses, plus lookups over
 * term ids and courses. Both date forms are split into parts and then go through MakeDate, which
 * decides whether the parts make a real date. Absent or invalid dates come back as empty text or
 * as no date, not as an error.
 */
#include "zelk_PS_Shared.h"

#include "TextUtil.h"
#include "zelk_PS_CourseData.h"

#include <QStringList>

namespace zelk_PS {

QString Gender_ToString(int gender) {
  switch (gender) {
    case kGenderMale: return QStringLiteral("M");
    case kGenderFemale: return QStringLiteral("F");
    default: return QStringLiteral("O");
  }
}

QString StringForPowerSchoolImport(const std::optional<QDate>& date) {
  if (!date || !date->isValid()) return {};
  // The second modulo keeps negative years within 0..99 too: 2005 gives 5, padded to "05" below,
  // and -5 gives 95.
  const int twoDigitYear = ((date->year() % 100) + 100) % 100;
  return Text::FromInt(date->month()) + u'/' + Text::FromInt(date->day()) + u'/' +
         QString::number(twoDigitYear).rightJustified(2, u'0');
}

namespace {

std::optional<QDate> MakeDate(qint64 year, qint64 month, qint64 day) {
  // Out-of-range parts would not fit QDate's int arguments; they are no date
  // anyway.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  const QDate date{int(year), int(month), int(day)};
  // The range check lets day 31 through for every month, so 2023-02-31 is turned down only here.
  if (!date.isValid()) return std::nullopt;
  return date;
}

}  // namespace

std::optional<QDate> DateFromString(const QString& text) {
  const QStringList dashed = text.split(u'-');
  if (dashed.size() == 3) return MakeDate(Text::ToInt64(dashed[0]), Text::ToInt64(dashed[1]), Text::ToInt64(dashed[2]));

  const QStringList slashed = text.split(u'/');
  if (slashed.size() != 3) return std::nullopt;
  const QString yearText = Text::Trim(slashed[2]);
  qint64 year = Text::ToInt64(yearText);
  // So "69" becomes 2069 and "70" becomes 1970, while a longer text such as "1969" is taken as
  // typed.
  if (yearText.size() <= 2 && year >= 0) year += year > 69 ? 1900 : 2000;
  return MakeDate(year, Text::ToInt64(slashed[0]), Text::ToInt64(slashed[1]));
}

QString ConvertTermID(const QString& termID, const TextDictionary* mapping, const QString& defaultTermID) {
  if (!mapping) return defaultTermID.isEmpty() ? termID : defaultTermID;
  // Has to come before the lookup: with an empty mapping each id would miss and move to the
  // default term.
  if (mapping->IsEmpty()) return termID;
  if (const QString* mapped = mapping->Find(termID)) return *mapped;
  return defaultTermID.isEmpty() ? termID : defaultTermID;
}

bool CourseArrayHasCourse(const QString& courseNumber, const CourseDataArray& courses) {
  for (const auto& course : courses)
    if (course && Text::Equals(course->CourseNumber(), courseNumber)) return true;
  return false;
}

}  // namespace zelk_PS
