#pragma once
// Versions kept inside a document: each is a named, dated record of where
// every student was (section, group or loose, with the position of a loose
// student and of a group), of the sections' values, and of who saved it.
// A version holds ids and keys, never copies of students; the values of a
// section are shared between versions whenever they are the same. The file
// form is described in docs/versions.md.
// The document's placement rules are kept whole with each version.

#include "qvlPlacementRules.h"
#include "zelk_CopyableObject.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

#include <pugixml.hpp>

namespace zelk_PS {
class SectionData;
}

struct qvlVersionSection {
  QString key;  // course number "." section number when saved
  // The section's values (with the original it kept); null when the file's
  // entry for them was damaged.
  std::shared_ptr<const zelk_PS::SectionData> values;
  std::vector<qint64> students;  // ids, ascending
};

struct qvlVersionGroup {
  QString name;
  qint64 left = 0;
  qint64 top = 0;
  bool expanded = false;
  std::vector<qint64> students;  // ids, ascending
};

struct qvlVersionLoose {
  qint64 id = 0;
  qint64 left = 0;
  qint64 top = 0;
};

struct qvlVersionPage {
  QString name;
  std::vector<qvlVersionSection> sections;  // in layer order
  std::vector<qvlVersionGroup> groups;      // in layer order
  std::vector<qvlVersionLoose> loose;       // in layer order
};

struct qvlVersion {
  QString name;
  QDateTime saved;  // UTC
  QString savedBy;  // the login name
  std::vector<qvlVersionPage> pages;
  qvlPlacementRules rules;  // the document's rules when saved

  // The students that sit in sections.
  qint64 CountPlaced() const;
  bool operator==(const qvlVersion& other) const;
};

// Whether two sections hold the same values (exactly; the kept originals
// are not looked at).
bool qvlSameSectionValues(const zelk_PS::SectionData& a, const zelk_PS::SectionData& b);

// The document's versions, in the order they were saved. Versions never
// change once made (a rename makes a renamed copy), so copies of the list
// for undo share them.
class qvlVersionList : public zelk_CopyableObject {
 public:
  using VersionPtr = std::shared_ptr<const qvlVersion>;

  const std::vector<VersionPtr>& Items() const { return m_items; }
  bool IsEmpty() const { return m_items.empty(); }
  qint64 Count() const { return qint64(m_items.size()); }
  // The index of the version of that name (letter case ignored), -1 if none.
  qint64 IndexOf(const QString& name) const;
  VersionPtr Find(const QString& name) const;
  void Append(VersionPtr version) { m_items.push_back(std::move(version)); }
  void Replace(qint64 index, VersionPtr version);
  void Remove(qint64 index);

  std::shared_ptr<zelk_CopyableObject> Copy() const override;
  void CopyFrom(const zelk_CopyableObject& source) override;

  // Appends the "Versions" element to root; nothing at all when the list
  // is empty, so a document without versions is written as before.
  void AppendXML(pugi::xml_document& doc, pugi::xml_node root) const;
  // Reads a "Versions" element; entries it cannot read are left out, so a
  // damaged element never keeps the document from opening.
  void ReadXML(pugi::xml_node versions);

 private:
  std::vector<VersionPtr> m_items;
};
