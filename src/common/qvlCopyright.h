#pragma once
// The maker and the copyright notice, in one place for the About and splash
// windows and quorvel-cli.

#include <QString>

namespace qvlCopyright {

inline constexpr char kCompanyName[] = "The Quorvel Developers";
inline constexpr char kCompanyURL[] = "quorvel.org";
inline constexpr int kYearStart = 2024;
inline constexpr int kYearEnd = 2026;
inline constexpr char kClosingLine[] = "All rights reserved.";

// "2024-2026", or one year when both are equal.
QString YearsText(int yearStart, int yearEnd);
// Three lines: "Copyright © " and the years, the company, the closing line.
QString Notice(int yearStart, int yearEnd, const QString& companyName, const QString& closingLine);
// Ours.
QString Notice();

}  // namespace qvlCopyright
