/*
 * Stores a record's numeric id and its name as "ID" and "Name" child elements and reads them back,
 * with the id passing through text both ways.
 */
#include "zelk_PS_Item.h"

#include "TextUtil.h"
#include "zelk_PS_Internal.h"
#include "zelk_XML.h"

namespace zelk_PS {

QString Item::ID_String() const { return Text::FromInt(pID); }

void NamedItem::PopulateIDAndName(pugi::xml_node element) const {
  zelk_XML::AppendNiceTextElement(element, "ID", ID_String());
  zelk_XML::AppendNiceTextElement(element, "Name", pName);
}

void NamedItem::ReadIDAndName(pugi::xml_node element) {
  pID = Text::ToInt64(Internal::ChildText(element, "ID"));
  pName = Internal::ChildText(element, "Name");
}

}  // namespace zelk_PS
