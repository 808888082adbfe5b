/*
 * Builds a document in memory and writes it to disk for tests that need a file to run on. Student
 * and Record make parts that belong to no document yet; SchoolFile makes the document with its
 * pages first, takes those parts through AddBox, AddLoose and AddGroup with kDoNotNotify, and Save
 * writes the result. Edits can also go straight through Document and Canvas before saving.
 */
#include "SchoolFile.h"

#include "TextUtil.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlDocumentFile.h"
#include "qvlGroupObject.h"
#include "qvlNewDocument.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_IG_Canvas.h"
#include "zelk_PS_SectionData.h"

namespace CliFixture {

std::shared_ptr<qvlStudentObject> Student(const StudentSpec& spec) {
  auto fields = std::make_shared<TextDictionary>();
  fields->Set(QStringLiteral("LAST_NAME"), spec.last);
  fields->Set(QStringLiteral("FIRST_NAME"), spec.first);
  for (const auto& [name, value] : spec.fields) fields->Set(name, value);
  return qvlStudentObject::Create(spec.x, spec.y, spec.id, spec.gender, spec.grade, spec.house, spec.team, fields);
}

std::shared_ptr<zelk_PS::SectionData> Record(const QString& course, const QString& number, const QString& max,
                                             const QString& grade) {
  auto record = std::make_shared<zelk_PS::SectionData>(course, number);
  record->SetGradeLevel(grade);
  record->SetMaxEnrollment(max);
  return record;
}

// m_document is declared before m_canvas, so the canvas is taken from a document that exists.
SchoolFile::SchoolFile(const QStringList& studentFields, const QString& schoolName, const QStringList& pages)
    : m_document(qvlNewDocument()), m_canvas(static_cast<qvlCanvas*>(m_document->Canvas())) {
  if (!schoolName.isEmpty()) m_document->pSchoolName = schoolName;
  if (!studentFields.isEmpty()) m_document->pStudentFields = studentFields;
  for (const QString& grade : pages) m_canvas->AddPage(std::make_shared<qvlCanvasPage>(grade, grade));
}

// Defined here, where qvlDocument is a full type that unique_ptr can delete.
SchoolFile::~SchoolFile() = default;

std::shared_ptr<qvlSectionObject> SchoolFile::AddBox(std::shared_ptr<zelk_PS::SectionData> record, qint64 x, qint64 y,
                                                     bool expanded) {
  auto box = qvlSectionObject::Create(x, y, std::move(record));
  // With expanded false the box keeps the state Create gave it.
  if (expanded) box->SetExpanded(true);
  m_canvas->AddSection(box, zelk_IG_Canvas::kDoNotNotify);
  return box;
}

void SchoolFile::AddLoose(std::shared_ptr<qvlStudentObject> student) {
  m_canvas->AddStudent(std::move(student), zelk_IG_Canvas::kDoNotNotify);
}

void SchoolFile::AddGroup(std::shared_ptr<qvlGroupObject> group, qint64 page) {
  m_canvas->AddGroup(std::move(group), page, zelk_IG_Canvas::kDoNotNotify);
}

// Only success or failure reaches the caller; whatever else the save result holds is dropped.
bool SchoolFile::Save(const QString& path) const { return qvlDocumentFile::Save(*m_document, path).ok; }

}  // namespace CliFixture
