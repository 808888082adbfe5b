#pragma once
// Small helpers shared by the record implementations; not part of the
// module's interface.

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <string_view>

namespace zelk_PS::Internal {

// Section records store their flags as "YES"/"NO"; "True" is accepted too so
// that a flag written by the generic boolean writer still reads back.
inline QString YesNo(bool value) { return value ? QStringLiteral("YES") : QStringLiteral("NO"); }
bool ReadYesNo(pugi::xml_node element, std::string_view name);

// Text of the first child element called name; empty when there is none.
QString ChildText(pugi::xml_node element, std::string_view name);

// Files written by older versions abbreviated high term ids ("X701"); those
// stand for the 9xxx range.
QString FixStoredTermID(const QString& termID);

bool ListHasText(const QStringList& list, const QString& text);

// The trimmed, non-empty entries of a comma-separated list, in order.
QStringList SplitKeyList(const QString& text);

}  // namespace zelk_PS::Internal
