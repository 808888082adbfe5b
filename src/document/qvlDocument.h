#pragma once
// Everything one open document holds besides its window: the school it was
// built for, the scheduling choices, the file settings, the student fields
// with their aliases, terms, teachers, courses, houses and teams, the load
// counts, and the document canvas. It writes and reads the document file's
// text; the window, the command-line tool and the tests all use it.

#include "Dictionary.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include <pugixml.hpp>

class qvlPlacementRules;
class qvlVersionList;
class zelk_IG_Canvas;
namespace qvlDocumentFileText {
struct ParsedFile;
}
namespace zelk_PS {
class CourseData;
class HouseDataList;
class TeacherData;
class TeamDataList;
class Term;
}  // namespace zelk_PS

// The settings a document keeps about itself.
class qvlFileSettings {
 public:
  bool HideSectionDetails() const { return pHideSectionDetails; }
  void SetHideSectionDetails(bool hide) { pHideSectionDetails = hide; }
  void PopulateXmlElement(pugi::xml_node element) const;
  void SetFromXmlElement(pugi::xml_node element);

 private:
  bool pHideSectionDetails = false;
};

class qvlDocument {
 public:
  using CanvasFactory = std::function<std::unique_ptr<zelk_IG_Canvas>()>;

  // The canvas comes from the factory (the document canvas in the program,
  // any canvas in tests of the file's document-level parts).
  explicit qvlDocument(CanvasFactory makeCanvas);
  ~qvlDocument();

  // The program's display name (AppInfo::DisplayName).
  static QString DisplayName();

  // The file's element tree, built from the objects: the snapshot a save
  // takes on the main thread and hands to a worker, which makes the text
  // (qvlDocumentFileText::BytesForFile). The root, "QuorvelDoc", is the
  // returned document's first child; the tree has no line-break text nodes
  // (zelk_XML::LineBreaksOnWrite). Throws when memory runs out.
  std::unique_ptr<pugi::xml_document> CreateFileXML() const;

  // The whole file text, checksum filled in (still Unicode; the caller
  // encodes it). Throws nothing: on failure returns an empty text.
  QString CreateFileContents() const;

  struct LoadResult {
    bool ok = false;
    QString message;          // the message to show when not ok
    QString checksumMessage;  // shown, but the document still opens
    QString rulesMessage;     // likewise: placement rules left out (qvlPlacementRules::LoadFromXML)
  };
  // Builds this (fresh) document from a file a worker has read and parsed.
  LoadResult BuildFromParsedFile(const qvlDocumentFileText::ParsedFile& file);
  // Reads a file's text into this (fresh) document.
  LoadResult BuildFromFileContents(const QString& contents);

  // What the file holds.
  QString pSchoolName;
  QString pSchoolID;
  bool pSchedulingForNextYear = false;
  bool pExportWillBeForScheduleSide = false;
  qvlFileSettings pFileSettings;
  QString pSectionInfoStatsFields;
  QStringList pStudentFields;
  TextDictionary pStudentFieldAliases;
  Dictionary<std::shared_ptr<zelk_PS::Term>> pTermsLookupDict;
  std::vector<std::shared_ptr<zelk_PS::TeacherData>> pTeachers;
  std::vector<std::shared_ptr<zelk_PS::CourseData>> pCourses;
  std::shared_ptr<zelk_PS::HouseDataList> pHouses;
  std::shared_ptr<zelk_PS::TeamDataList> pTeams;

  // Loads with a bad checksum, with an empty checksum, and in all.
  quint64 pLoadCountBad = 0;
  quint64 pLoadCountEmpty = 0;
  quint64 pLoadCountTotal = 0;
  // Rule elements the last opening could not read and left out.
  int pSkippedRules = 0;

  // The versions saved inside the document (never null).
  std::shared_ptr<qvlVersionList> pVersions;

  zelk_IG_Canvas* Canvas() const { return m_canvas.get(); }
  // The document's placement rules, held by its document canvas; null when
  // the canvas is not a document canvas (tests of the file's other parts).
  qvlPlacementRules* PlacementRules() const;

 private:
  bool BuildFromXML(const pugi::xml_document& doc, QString& message);

  CanvasFactory m_makeCanvas;
  std::unique_ptr<zelk_IG_Canvas> m_canvas;
};
