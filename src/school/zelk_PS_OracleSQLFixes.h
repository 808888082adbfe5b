#pragma once
// Column aliases the school database accepts whatever a field is called.

#include <QString>

namespace zelk_PS::OracleSQLFixes {

// Every character outside a-z, A-Z, 0-9 and "_" becomes "_".
QString RemoveBadChars(const QString& name);
// RemoveBadChars, "c_" in front when the name does not start with a letter,
// cut to the 30 characters older servers allow.
QString FixFieldName(const QString& name);

}  // namespace zelk_PS::OracleSQLFixes
