/*
 * Turns a document's data into the file's element tree and text, and fills a document from such a
 * tree. Both ways of saving go through CreateFileXML; CreateFileContents only adds the step from
 * tree to text. Loading runs from BuildFromFileContents through BuildFromParsedFile, which turns
 * the checksum state into load counts and messages, to BuildFromXML, which fills the fields. The
 * element names and the order of the numbers in LC are shared by the writing and the reading half,
 * so a change to one needs the same change in the other.
 */
#include "qvlDocument.h"

#include "qvlDocumentFileText.h"
#include "qvlCanvas.h"
#include "qvlPlacementRules.h"
#include "qvlVersion.h"

#include "AppInfo.h"
#include "TextUtil.h"
#include "zelk_IG_Canvas.h"
#include "zelk_PS.h"
#include "zelk_XML.h"

#include <exception>

using zelk_XML::AppendNiceBooleanElement;
using zelk_XML::AppendNiceChild;
using zelk_XML::AppendNiceElement;
using zelk_XML::AppendNiceTextElement;
using zelk_XML::ExtractTextFromFirstMatch;

void qvlFileSettings::PopulateXmlElement(pugi::xml_node element) const {
  AppendNiceBooleanElement(element, "HideSectionDetails", pHideSectionDetails);
}

// Text other than True or Yes switches the setting off, whatever it was before the call.
void qvlFileSettings::SetFromXmlElement(pugi::xml_node element) {
  const QString hide = ExtractTextFromFirstMatch(element, "HideSectionDetails");
  pHideSectionDetails = Text::Equals(hide, QStringLiteral("True")) || Text::Equals(hide, QStringLiteral("Yes"));
}

qvlDocument::qvlDocument(CanvasFactory makeCanvas)
    : pHouses(std::make_shared<zelk_PS::HouseDataList>()),
      pTeams(std::make_shared<zelk_PS::TeamDataList>()),
      pVersions(std::make_shared<qvlVersionList>()),
      m_makeCanvas(std::move(makeCanvas)) {
  // With an empty factory m_canvas stays null, so saving and loading test it before use.
  if (m_makeCanvas) m_canvas = m_makeCanvas();
}

// Defined here because deleting the canvas needs its complete type, which the header only
// declares.
qvlDocument::~qvlDocument() = default;

// The cast gives null both for a missing canvas and for one of another kind, so callers need just
// one test. The pointer leads into the canvas and must not outlive it.
qvlPlacementRules* qvlDocument::PlacementRules() const {
  auto* canvas = dynamic_cast<qvlCanvas*>(m_canvas.get());
  return canvas ? &canvas->PlacementRules() : nullptr;
}

QString qvlDocument::DisplayName() { return AppInfo::DisplayName(); }

namespace {
// Spaces around the word and its case do not matter: " yes " reads as true. Other text, empty text
// included, reads as false.
bool ReadFlag(pugi::xml_node root, std::string_view name) {
  const QString v = Text::Trim(ExtractTextFromFirstMatch(root, name)).toUpper();
  return v == QLatin1String("TRUE") || v == QLatin1String("YES");
}
}  // namespace

std::unique_ptr<pugi::xml_document> qvlDocument::CreateFileXML() const {
  auto xml = std::make_unique<pugi::xml_document>();
  pugi::xml_document& doc = *xml;
  // Half the nodes of a tree built the usual way would be line breaks; the
  // file text's writer puts them in instead.
  const zelk_XML::LineBreaksOnWrite compact;
  pugi::xml_node root = zelk_XML::NewElement(doc, "QuorvelDoc");
  // Keeps the part before the first space, so a long text such as "3.1 (test)" would be written as
  // "3.1".
  AppendNiceTextElement(root, "qvlVersion", qvlDocumentFileText::LongVersionText().section(QLatin1Char(' '), 0, 0));
  // BuildFromXML reads these five parts back by the same names and hands them to VersionRefusal,
  // which can refuse the file before a field is filled.
  pugi::xml_node minimum = AppendNiceElement(root, "qvlMinimumVersionRequired");
  AppendNiceTextElement(minimum, "Major", QStringLiteral("2"));
  AppendNiceTextElement(minimum, "Minor", QStringLiteral("0"));
  AppendNiceTextElement(minimum, "Bug", QStringLiteral("0"));
  AppendNiceTextElement(minimum, "StageCode", QStringLiteral("1"));
  AppendNiceTextElement(minimum, "NonRelease", QStringLiteral("1"));
  // Stays empty in the tree; the checksum is filled in when the text is made from it.
  AppendNiceTextElement(root, "qvlDocChecksum", QString());
  // The order is bad, empty, total. BuildFromXML splits the text at the commas and goes by
  // position.
  AppendNiceTextElement(root, "LC",
                        QStringLiteral("%1,%2,%3").arg(pLoadCountBad).arg(pLoadCountEmpty).arg(pLoadCountTotal));
  AppendNiceTextElement(root, "SchoolName", pSchoolName);
  AppendNiceTextElement(root, "SchoolID", pSchoolID);
  AppendNiceBooleanElement(root, "SchedulingForNextYear", pSchedulingForNextYear);
  AppendNiceBooleanElement(root, "ExportWillBeForScheduleSide", pExportWillBeForScheduleSide);
  pFileSettings.PopulateXmlElement(AppendNiceElement(root, "FileSettings"));
  AppendNiceTextElement(root, "SectionInfoStatsFields", pSectionInfoStatsFields);

  // An alias is an attribute of its field's element, written only when there is one. A field
  // without an alias is still listed, while an empty name is dropped.
  pugi::xml_node fields = AppendNiceElement(root, "StudentFields");
  for (const QString& name : pStudentFields) {
    if (name.isEmpty()) continue;
    pugi::xml_node field = AppendNiceTextElement(fields, "FieldName", name);
    const QString alias = pStudentFieldAliases.Value(name);
    if (!alias.isEmpty()) zelk_XML::SetAttribute(field, "Alias", alias);
  }
  pugi::xml_node terms = AppendNiceElement(root, "TermsData");
  for (const auto& e : pTermsLookupDict)
    if (e.value) AppendNiceChild(terms, e.value->GetXMLElement(doc));
  pugi::xml_node teachers = AppendNiceElement(root, "Teachers");
  for (const auto& t : pTeachers)
    if (t) AppendNiceChild(teachers, t->GetXMLElement(doc));
  pugi::xml_node courses = AppendNiceElement(root, "Courses");
  for (const auto& c : pCourses)
    if (c) AppendNiceChild(courses, c->GetXMLElement(doc));
  // Without a list an empty element is written, so the file has a Houses and a Teams element
  // either way.
  AppendNiceChild(root, pHouses ? pHouses->GetXMLElement(doc) : zelk_XML::NewElement(doc, "Houses"));
  AppendNiceChild(root, pTeams ? pTeams->GetXMLElement(doc) : zelk_XML::NewElement(doc, "Teams"));
  // The canvas may answer with an empty node, and then no element is added for it.
  if (m_canvas)
    if (pugi::xml_node canvas = m_canvas->GetXML(&doc)) AppendNiceChild(root, canvas);
  // Written only when there are rules, so a document without them is what
  // it always was (docs/placement-rules.md).
  if (const qvlPlacementRules* rules = PlacementRules()) rules->AppendXML(doc, root);
  if (pVersions) pVersions->AppendXML(doc, root);
  return xml;
}

QString qvlDocument::CreateFileContents() const {
  try {
    const auto xml = CreateFileXML();
    const std::string text = qvlDocumentFileText::TextForFile(xml->first_child());
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
  } catch (const std::exception&) {
    return {};  // the caller reports the failure and writes nothing
  }
}

qvlDocument::LoadResult qvlDocument::BuildFromFileContents(const QString& contents) {
  try {
    const QByteArray utf8 = contents.toUtf8();
    return BuildFromParsedFile(qvlDocumentFileText::ParseText(utf8));
  } catch (const std::exception&) {
    LoadResult result;
    result.message = qvlDocumentFileText::FormatProblemMessage();
    return result;
  }
}

qvlDocument::LoadResult qvlDocument::BuildFromParsedFile(const qvlDocumentFileText::ParsedFile& file) {
  LoadResult result;
  // Cleared before the tree is looked at, so even a refused file has changed the aliases and the
  // counts.
  pStudentFieldAliases.Clear();
  // The counts start with this load's own mark, 0 or 1, and BuildFromXML adds the stored numbers
  // to it. Setting them to zero later would lose the mark.
  pLoadCountBad = pLoadCountEmpty = pLoadCountTotal = 0;
  switch (file.checksum) {
    case qvlDocumentFileText::ChecksumState::Empty: pLoadCountEmpty = 1; break;
    case qvlDocumentFileText::ChecksumState::Bad:
      pLoadCountBad = 1;
      result.checksumMessage = qvlDocumentFileText::ChecksumProblemMessage();
      break;
    case qvlDocumentFileText::ChecksumState::Good: break;
  }
  try {
    // A parse that gave no tree skips the building and ends with the general format message below.
    if (file.xml && BuildFromXML(*file.xml, result.message)) result.ok = true;
  } catch (const std::exception&) {
    // Fields read before the exception keep their new values, so a document whose result is not ok
    // should be dropped, not used.
    result.ok = false;
  }
  // The number of skipped rules is looked at only after success, because a refused file returns
  // before BuildFromXML sets it.
  if (result.ok && pSkippedRules > 0) result.rulesMessage = qvlPlacementRules::SkippedRulesMessage(pSkippedRules);
  // A reason given by BuildFromXML, such as a version refusal, goes before the general message.
  if (!result.ok && result.message.isEmpty()) result.message = qvlDocumentFileText::FormatProblemMessage();
  return result;
}

// The root and version checks come before the first field is assigned, so a file refused by them
// leaves the fields alone.
bool qvlDocument::BuildFromXML(const pugi::xml_document& doc, QString& message) {
  const pugi::xml_node root = zelk_XML::FirstMatch(doc, "QuorvelDoc");
  if (!root) {
    message = qvlDocumentFileText::NotADocumentMessage();
    return false;
  }
  if (const pugi::xml_node minimum = zelk_XML::FirstMatch(root, "qvlMinimumVersionRequired")) {
    const qvlDocumentFileText::RequiredVersion required{
        ExtractTextFromFirstMatch(minimum, "Major"), ExtractTextFromFirstMatch(minimum, "Minor"),
        ExtractTextFromFirstMatch(minimum, "Bug"), ExtractTextFromFirstMatch(minimum, "StageCode"),
        ExtractTextFromFirstMatch(minimum, "NonRelease")};
    if (auto refusal =
            qvlDocumentFileText::VersionRefusal(required, qvlDocumentFileText::RunningVersion(), DisplayName())) {
      message = *refusal;
      return false;
    }
  }
  // For example, "1,0,5" in a file with a bad checksum gives bad 1 + 1 = 2, empty 0 + 0 = 0 and
  // total 5 + 1 = 6. Text without exactly three parts is passed over.
  const QStringList counts = ExtractTextFromFirstMatch(root, "LC").split(QLatin1Char(','));
  if (counts.size() == 3) {
    // Negative numbers are raised to 0 before the cast, since -1 as a quint64 would become the
    // largest value there is.
    pLoadCountBad += quint64(std::max<qint64>(Text::ToInt64(counts[0]), 0));
    pLoadCountEmpty += quint64(std::max<qint64>(Text::ToInt64(counts[1]), 0));
    pLoadCountTotal = quint64(std::max<qint64>(Text::ToInt64(counts[2]), 0)) + 1;
  }
  pSchoolName = ExtractTextFromFirstMatch(root, "SchoolName");
  pSchoolID = ExtractTextFromFirstMatch(root, "SchoolID");
  pSchedulingForNextYear = ReadFlag(root, "SchedulingForNextYear");
  pExportWillBeForScheduleSide = ReadFlag(root, "ExportWillBeForScheduleSide");
  if (const pugi::xml_node settings = zelk_XML::FirstMatch(root, "FileSettings"))
    pFileSettings.SetFromXmlElement(settings);
  pSectionInfoStatsFields = ExtractTextFromFirstMatch(root, "SectionInfoStatsFields");

  // From here on a list is replaced only when its element is present; otherwise the document keeps
  // the one it had.
  if (const pugi::xml_node fields = zelk_XML::FirstMatch(root, "StudentFields")) {
    pStudentFields.clear();
    pStudentFieldAliases.Clear();
    for (pugi::xml_node field = fields.child("FieldName"); field; field = field.next_sibling("FieldName")) {
      const QString name = Text::Trim(zelk_XML::ExtractText(field));
      const QString alias = Text::Trim(zelk_XML::Attribute(field, "Alias"));
      if (name.isEmpty()) continue;
      // Names are compared without regard to case, so "Grade" followed by "grade" keeps the first
      // spelling and place. An alias on the second element is still set.
      if (!pStudentFields.contains(name, Qt::CaseInsensitive)) pStudentFields << name;
      if (!alias.isEmpty()) pStudentFieldAliases.Set(name, alias);
    }
  }
  if (const pugi::xml_node terms = zelk_XML::FirstMatch(root, "TermsData")) {
    pTermsLookupDict.Clear();
    for (pugi::xml_node t = terms.child("Term"); t; t = t.next_sibling("Term")) {
      auto term = std::make_shared<zelk_PS::Term>(t);
      // The key comes from the finished term, not from the element, so the term has to be built
      // first.
      pTermsLookupDict.Set(term->ID_String(), term);
    }
  }
  if (const pugi::xml_node teachers = zelk_XML::FirstMatch(root, "Teachers")) {
    pTeachers.clear();
    for (pugi::xml_node t = teachers.child("Teacher"); t; t = t.next_sibling("Teacher"))
      pTeachers.push_back(std::make_shared<zelk_PS::TeacherData>(t));
  }
  if (const pugi::xml_node courses = zelk_XML::FirstMatch(root, "Courses")) {
    pCourses.clear();
    for (pugi::xml_node c = courses.child("Course"); c; c = c.next_sibling("Course"))
      pCourses.push_back(std::make_shared<zelk_PS::CourseData>(c));
  }
  // The constructor makes these lists, and they are used here without a test for null, so they
  // must still be set when a load begins.
  if (const pugi::xml_node houses = zelk_XML::FirstMatch(root, "Houses")) pHouses->BuildFromXML(houses);
  if (const pugi::xml_node teams = zelk_XML::FirstMatch(root, "Teams")) pTeams->BuildFromXML(teams);
  if (const pugi::xml_node canvas = zelk_XML::FirstMatch(root, "qvlCanvas"))
    if (m_canvas) m_canvas->LoadFromXML(canvas);
  // Runs after the canvas is loaded. The rules are cleared even when the file has no element for
  // them, so none from before remain, and the count then stays 0.
  pSkippedRules = 0;
  if (qvlPlacementRules* rules = PlacementRules()) {
    rules->Clear();
    if (const pugi::xml_node list = zelk_XML::FirstMatch(root, qvlPlacementRules::kElementName))
      pSkippedRules = rules->LoadFromXML(list);
  }
  if (const pugi::xml_node versions = zelk_XML::FirstMatch(root, "Versions")) pVersions->ReadXML(versions);
  return true;
}
