/*
 * Reads flags, text and key lists out of stored records, turning older or looser spellings into
 * the form the records use.
 */
#include "zelk_PS_Internal.h"

#include "TextUtil.h"
#include "zelk_XML.h"

namespace zelk_PS::Internal {

bool ReadYesNo(pugi::xml_node element, std::string_view name) {
  const QString text = Text::Trim(ChildText(element, name));
  // Anything else, including the empty text of a missing element, reads as false.
  return Text::Equals(text, QStringLiteral("YES")) || Text::Equals(text, QStringLiteral("TRUE"));
}

QString ChildText(pugi::xml_node element, std::string_view name) {
  return zelk_XML::ExtractTextFromFirstMatch(element, name);
}

QString FixStoredTermID(const QString& termID) {
  // "X701" becomes "9701"; text of another length, or without the leading X, passes through
  // unchanged.
  if (termID.size() == 4 && Text::Equals(termID.left(1), QStringLiteral("X")))
    return QStringLiteral("9") + termID.mid(1);
  return termID;
}

bool ListHasText(const QStringList& list, const QString& text) {
  for (const QString& entry : list)
    if (Text::Equals(entry, text)) return true;
  return false;
}

QStringList SplitKeyList(const QString& text) {
  QStringList keys;
  for (const QString& part : text.split(u',')) {
    const QString key = Text::Trim(part);
    // "a, ,b," gives "a" and "b": blank entries and a trailing comma leave no key.
    if (!key.isEmpty()) keys.push_back(key);
  }
  return keys;
}

}  // namespace zelk_PS::Internal
