// The document canvas in the document file (qvlCanvasXML.h).

#include "qvlCanvasXML.h"

#include "qvlCanvas.h"

#include "qvlCanvasPage.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"

#include "TextUtil.h"
#include "zelk_PS.h"
#include "zelk_XML.h"

using zelk_XML::AppendNiceChild;
using zelk_XML::AppendNiceElement;
using zelk_XML::AppendNiceTextElement;

namespace {
// Load looks for "Groups", "Sections" and "Students" by the same spelling, so a name changed here
// must be changed there too. A layer outside the three is written as "BadLayer", which Load does
// not read.
const char* LayerElementName(qint64 layer) {
  switch (layer) {
    case qvlCanvas::kSectionsLayer: return "Sections";
    case qvlCanvas::kGroupsLayer: return "Groups";
    case qvlCanvas::kStudentsLayer: return "Students";
    default: return "BadLayer";
  }
}
}  // namespace

namespace qvlCanvasXML {

// Writes boxes and bare records into one list in the order of the deleted set, which Load relies
// on to restore that order. Without a document the result is an empty node.
pugi::xml_node DeletedSectionsXML(const qvlCanvas& c, pugi::xml_document* doc) {
  if (!doc) return {};
  pugi::xml_node list = zelk_XML::NewElement(*doc, "DeletedSections");
  for (const qvlDeletedSection& removed : c.GetDeletedSections()) {
    // The box wins when an entry has both; an entry with neither is left out.
    if (removed.box) {
      if (pugi::xml_node element = removed.box->GetXML(doc)) AppendNiceChild(list, element);
    } else if (removed.record) {
      removed.record->PopulateXMLElement(AppendNiceElement(list, "DependentSection"));
    }
  }
  return list;
}

// Null entries, and students that give no element, are skipped without leaving a gap in the list.
pugi::xml_node DeletedStudentsXML(const qvlCanvas& c, pugi::xml_document* doc) {
  if (!doc) return {};
  pugi::xml_node list = zelk_XML::NewElement(*doc, "DeletedStudents");
  for (const qvlCanvas::StudentPtr& s : c.GetDeletedStudents())
    if (s)
      if (pugi::xml_node element = s->GetXML(doc)) AppendNiceChild(list, element);
  return list;
}

pugi::xml_node CanvasXML(const qvlCanvas& c, pugi::xml_document* doc) {
  if (!doc) return {};
  pugi::xml_node root = zelk_XML::NewElement(*doc, "qvlCanvas");
  pugi::xml_node dependent = AppendNiceElement(root, "DependentSections");
  for (const auto& e : c.GetDependentSections())
    if (e.value) e.value->PopulateXMLElement(AppendNiceElement(dependent, "DependentSection"));
  AppendNiceChild(root, DeletedSectionsXML(c, doc));
  AppendNiceChild(root, DeletedStudentsXML(c, doc));
  // Pages, layers and objects are all counted from 1, so the last index is the count itself.
  for (qint64 p = 1; p <= c.CountPages(); ++p) {
    pugi::xml_node set = AppendNiceElement(root, "GradeLevelSet");
    // A page that cannot be fetched still gets its element, with an empty name and no grades, so
    // the number of sets matches the number of pages. Only its two position values are omitted.
    const auto page = c.GetDocumentPage(p);
    zelk_XML::SetAttribute(set, "Name", page ? page->GetName() : QString());
    AppendNiceTextElement(set, "GradeLevelsContained", page ? page->GetGradesContainedString() : QString());
    if (page) {
      AppendNiceTextElement(set, "AutoPositionSectionsLeft",
                            Text::FromInt(page->AutoPositionInfo().pSectionsStartLeft));
      AppendNiceTextElement(set, "AutoPositionSectionsRight",
                            Text::FromInt(page->AutoPositionInfo().pSectionsEndRight));
    }
    for (qint64 l = 1; l <= c.CountLayers(p); ++l) {
      pugi::xml_node layer = AppendNiceElement(set, LayerElementName(l));
      // Objects are written in layer order, and Load adds them in the order it reads them. Objects
      // that are not a qvlObject, or that give no element, are passed over.
      for (qint64 n = 1; n <= c.CountObjects(p, l); ++n)
        if (auto object = std::dynamic_pointer_cast<qvlObject>(c.GetObject(p, l, n)))
          if (pugi::xml_node element = object->GetXML(doc)) AppendNiceChild(layer, element);
    }
  }
  return root;
}

// Adds to what the canvas already holds and clears nothing, so loading twice into one canvas would
// add the content twice.
void Load(qvlCanvas& c, pugi::xml_node element) {
  zelk_XML::ForEachMatch(element, "DependentSections/DependentSection", [&c](pugi::xml_node node) {
    auto record = std::make_shared<zelk_PS::SectionData>();
    record->BuildFromXML(node);
    c.AddDependentSection(record);
  });
  // Both kinds of entry are read in a single walk because their order matters: a section, a record
  // and another section come back in that sequence, whereas one pass per kind would put both
  // sections together. Text and comment nodes between the elements are skipped, as are elements
  // with other names.
  if (const pugi::xml_node deleted = zelk_XML::FirstMatch(element, "DeletedSections")) {
    for (pugi::xml_node node = deleted.first_child(); node; node = node.next_sibling()) {
      if (node.type() != pugi::node_element) continue;
      const std::string_view name = node.name();
      if (name == "qvlSection") {
        c.AddSectionToDeletedSections(qvlSectionObject::CreateFromXML(node));
      } else if (name == "DependentSection") {
        auto record = std::make_shared<zelk_PS::SectionData>();
        record->BuildFromXML(node);
        c.AddSectionToDeletedSections(record);
      }
    }
  }
  zelk_XML::ForEachMatch(element, "DeletedStudents/qvlStudent", [&c](pugi::xml_node node) {
    c.AddStudentToDeletedStudents(qvlStudentObject::CreateFromXML(node));
  });
  for (pugi::xml_node set = element.child("GradeLevelSet"); set; set = set.next_sibling("GradeLevelSet")) {
    auto page = std::make_shared<qvlCanvasPage>(zelk_XML::Attribute(set, "Name"),
                                                zelk_XML::ExtractTextFromFirstMatch(set, "GradeLevelsContained"));
    // The page has to be added before its index is taken, because the count then includes it: on a
    // canvas with 2 pages the new one becomes page 3. Groups and loose students are placed by that
    // index.
    c.AddPage(page);
    const qint64 pageIndex = c.CountPages();
    // Set on the page after it was added, through the pointer still held here.
    page->AutoPositionInfo().pSectionsStartLeft =
        Text::ToInt64(zelk_XML::ExtractTextFromFirstMatch(set, "AutoPositionSectionsLeft"));
    page->AutoPositionInfo().pSectionsEndRight =
        Text::ToInt64(zelk_XML::ExtractTextFromFirstMatch(set, "AutoPositionSectionsRight"));
    // Objects are added with kDoNotNotify throughout, since reading a file is not an edit by the
    // user.
    for (pugi::xml_node node = set.child("Groups").child("qvlGroup"); node; node = node.next_sibling("qvlGroup"))
      c.AddGroup(qvlGroupObject::CreateFromXML(node), pageIndex, qvlCanvas::kDoNotNotify);
    // Unlike AddGroup, AddSection gets no page index, so the set in which a section was found is
    // not passed on.
    for (pugi::xml_node node = set.child("Sections").child("qvlSection"); node; node = node.next_sibling("qvlSection"))
      c.AddSection(qvlSectionObject::CreateFromXML(node), qvlCanvas::kDoNotNotify);
    for (pugi::xml_node node = set.child("Students").child("qvlStudent"); node;
         node = node.next_sibling("qvlStudent")) {
      // A loose student stays on the page it was saved on, even when its
      // grade is not one of the page's: nothing in a file may vanish.
      c.AddObject(pageIndex, qvlCanvas::kStudentsLayer, qvlStudentObject::CreateFromXML(node), qvlCanvas::kDoNotNotify);
    }
  }
}

}  // namespace qvlCanvasXML
