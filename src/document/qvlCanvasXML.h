#pragma once
// The document canvas in the document file: the dependent-only sections, the
// deleted sections and students, and one "GradeLevelSet" per page with its
// three layers.

#include <pugixml.hpp>

class qvlCanvas;

namespace qvlCanvasXML {
pugi::xml_node DeletedSectionsXML(const qvlCanvas& c, pugi::xml_document* doc);
pugi::xml_node DeletedStudentsXML(const qvlCanvas& c, pugi::xml_document* doc);
pugi::xml_node CanvasXML(const qvlCanvas& c, pugi::xml_document* doc);
// Adds what element holds (after the general canvas has read its part).
void Load(qvlCanvas& c, pugi::xml_node element);
}  // namespace qvlCanvasXML
