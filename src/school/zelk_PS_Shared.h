#pragma once
// Module-level helpers of the school records: gender and date texts, term id
// conversion for sections loaded into another term, and the marker carried by
// every result object of a background retrieval.

#include "zelk_PS_Fwd.h"

#include <QDate>
#include <QString>

#include <optional>

namespace zelk_PS {

enum eGender { kGenderMale = 1, kGenderFemale = 2 };

// "M" for 1, "F" for 2, "O" for anything else.
QString Gender_ToString(int gender);

// Month/day/two-digit year without leading zeros on month and day ("8/25/17"),
// the form PowerSchool's import screens accept; empty when there is no date.
QString StringForPowerSchoolImport(const std::optional<QDate>& date);

// Accepts both the SQL form "YYYY-MM-DD" (a time after the day is ignored)
// and the US form "M/D/YY" or "M/D/YYYY"; two-digit years above 69 are
// 19xx, the rest 20xx. Anything else, or a year below 1, gives no date.
std::optional<QDate> DateFromString(const QString& text);

// The term id a section of termID carries after loading. Without a mapping
// every section goes to the default term; an empty mapping means "keep the
// ids as they are"; an unmapped id falls back to the default.
QString ConvertTermID(const QString& termID, const TextDictionary* mapping, const QString& defaultTermID);

// True when a course of the array (missing entries skipped) has that number.
bool CourseArrayHasCourse(const QString& courseNumber, const CourseDataArray& courses);

// Lets retrieval results of different kinds travel through one callback.
class AsyncRetrievalResultsInterface {
 public:
  virtual ~AsyncRetrievalResultsInterface() = default;
};

}  // namespace zelk_PS
