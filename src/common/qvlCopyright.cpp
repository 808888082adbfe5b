/*
 * Assembles the notice as one string with a line feed between its lines and none after the last;
 * the form without arguments passes the header's constants, read as UTF-8, to the general one.
 */
#include "qvlCopyright.h"

namespace qvlCopyright {

QString YearsText(int yearStart, int yearEnd) {
  if (yearStart == yearEnd) return QString::number(yearStart);
  return QString::number(yearStart) + QLatin1Char('-') + QString::number(yearEnd);
}

QString Notice(int yearStart, int yearEnd, const QString& companyName, const QString& closingLine) {
  return QStringLiteral("Copyright \u00A9 ") + YearsText(yearStart, yearEnd) + QLatin1Char('\n') + companyName +
         QLatin1Char('\n') + closingLine;
}

QString Notice() {
  return Notice(kYearStart, kYearEnd, QString::fromUtf8(kCompanyName), QString::fromUtf8(kClosingLine));
}

}  // namespace qvlCopyright
