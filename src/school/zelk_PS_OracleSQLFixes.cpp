/*
 * Turns a field name into a column alias in two steps: characters are replaced first, then the
 * start and the length are adjusted.
 */
#include "zelk_PS_OracleSQLFixes.h"

namespace zelk_PS::OracleSQLFixes {

namespace {

bool IsAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

}  // namespace

QString RemoveBadChars(const QString& name) {
  QString fixed;
  fixed.reserve(name.size());
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QChar c = name[i];
    if (IsAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'_') {
      fixed += c;
      continue;
    }
    // One replacement per character, not per UTF-16 unit.
    if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) ++i;
    fixed += u'_';
  }
  return fixed;
}

QString FixFieldName(const QString& name) {
  QString fixed = RemoveBadChars(name);
  // "2nd Grade" becomes "c_2nd_Grade", and an empty name becomes "c_". A leading underscore also
  // gets the prefix.
  if (name.isEmpty() || !IsAsciiLetter(name[0])) fixed.prepend(QStringLiteral("c_"));
  // Cut last, so the prefix counts towards the 30 characters.
  return fixed.left(30);
}

}  // namespace zelk_PS::OracleSQLFixes
