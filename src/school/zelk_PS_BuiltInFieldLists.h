#pragma once
// The built-in Students and Teachers columns offered as student fields.

#include <QStringList>

namespace zelk_PS {

// The list of a FieldInfo_BuiltIn source (0 full Students, 1 short Students,
// 2 full Teachers, 3 short Teachers), in offering order; empty for any other
// source.
const QStringList& BuiltInFieldNames(qint64 source);

}  // namespace zelk_PS
