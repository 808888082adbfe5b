/*
 * Builds a new document from the records and choices of an import. BuildDocument makes an empty
 * document and takes it through two steps in a fixed order: BuildDocumentContent fills it, then
 * FinishImportedDocument tidies it. Filling goes from grade pages to students to sections, and the
 * students pass through the canvas's sort pool, where the grouping calls pick them up. The small
 * helpers at the top supply message texts and name lists.
 */
#include "qvlImportBuilder.h"

#include "TextUtil.h"
#include "qvlAutoLayout.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlException.h"
#include "qvlImportData.h"
#include "qvlNewDocument.h"
#include "qvlSectionObject.h"
#include "qvlStudentPoolGrouping.h"
#include "qvlStudentObject.h"
#include "zelk_PS_Exceptions.h"
#include "zelk_PS_FieldInfo.h"
#include "zelk_PS_FieldSet.h"
#include "zelk_PS_SectionData.h"

namespace qvlImportBuilder {

QString InternalProblemMessage(const QString& reason) {
  return QStringLiteral("There was an internal problem during Import - please contact tech support.") +
         (reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + u')');
}

QString NoSchoolMessage() { return QStringLiteral("No school was selected."); }
QString NoImportDataMessage() {
  return QStringLiteral("There was an internal problem during Import (PIDN) - please contact tech support.");
}

void AddStudentFieldToList(qvlDocument& doc, const QString& name) {
  // Blank names and names already listed are passed over, so callers can offer a field twice and
  // its first place stands.
  if (Text::IsBlank(name) || doc.pStudentFields.contains(name)) return;
  doc.pStudentFields.push_back(name);
}

void AddDefaultStudentFieldsToList(qvlDocument& doc) {
  for (const char* name : {"ID", "STUDENT_NUMBER", "LAST_NAME", "FIRST_NAME", "MIDDLE_NAME", "GENDER", "HOME_ROOM",
                           "SCHED_NEXTYEARHOMEROOM"})
    AddStudentFieldToList(doc, QString::fromLatin1(name));
  // Which grade, house and team fields are added depends on the document's scheduling flag, so
  // pSchedulingForNextYear must be set before this runs.
  const QStringList tail = doc.pSchedulingForNextYear
                               ? QStringList{"SCHED_NEXTYEARGRADE", "SCHED_NEXTYEARHOUSE", "SCHED_NEXTYEARTEAM"}
                               : QStringList{"GRADE_LEVEL", "HOUSE", "TEAM"};
  for (const QString& name : tail) AddStudentFieldToList(doc, name);
}

void PopulateStudentFieldsList(qvlDocument& doc, const qvlImportData* data) {
  AddDefaultStudentFieldsToList(doc);
  if (!data) return;
  for (qsizetype n = 1; n <= data->CountStudentFields(); ++n)
    if (const auto field = data->StudentField(n)) AddStudentFieldToList(doc, field->UniqueFieldName());
}

QStringList GetGradesForPageList(const qvlCanvas& canvas) {
  QStringList grades;
  for (qint64 n = 1; n <= canvas.CountPages(); ++n)
    if (const auto page = canvas.GetDocumentPage(n)) {
      const QString g = page->GetGradesContainedString();
      if (!Text::IsBlank(g)) grades.push_back(g);
    }
  return grades;
}

QString BuildSectionInfoStatsFields(const zelk_PS::FieldSet* fields) {
  if (!fields) return {};
  QStringList names;
  for (const auto& f : fields->Fields()) {
    if (!f) continue;
    const QString name = f->UniqueFieldName();
    // Names are compared without regard to case and the first spelling stays: HOUSE, Team, house
    // gives "HOUSE,Team".
    if (!Text::IsBlank(name) && !names.contains(name, Qt::CaseInsensitive)) names.push_back(name);
  }
  return names.join(u',');
}

qvlImportBuildReport BuildDocumentContent(qvlDocument& doc, const qvlImportData& data,
                                          const qvlImportDocumentChoices& choices) {
  qvlImportBuildReport report;
  auto& canvas = static_cast<qvlCanvas&>(*doc.Canvas());
  doc.pSchoolName = choices.schoolName;
  doc.pSchoolID = choices.schoolID;
  doc.pSchedulingForNextYear = choices.schedulingForNextYear;
  doc.pExportWillBeForScheduleSide = choices.exportWillBeForScheduleSide;
  doc.pStudentFieldAliases = choices.studentFieldsAliases;
  doc.pSectionInfoStatsFields = choices.sectionInfoStatsFields;

  for (qsizetype n = 1; n <= data.CountGrades(); ++n) {
    const QString grade = data.Grade(n);
    if (!grade.isEmpty()) canvas.AddPage(std::make_shared<qvlCanvasPage>(grade, grade));
  }

  for (qsizetype n = 1; n <= data.CountStudents(); ++n) {
    const auto record = data.Student(n);
    if (!record) continue;
    // A record that cannot become a student is counted and left out, and the loop goes on.
    // Exceptions of other types leave this function and end the build in BuildDocument.
    try {
      canvas.AddStudentToSortPool(qvlStudentObject::Create(*record));
    } catch (const qvlException&) {
      ++report.skippedStudents;
    } catch (const zelk_PS::Exceptions::Core&) {
      ++report.skippedStudents;
    }
  }

  // The pages are all there now (a student's grade without a page got one).
  // Fields are grouped one after another, so a student a field has grouped
  // is no longer waiting for the next.
  qvlStudentPool::Placement where;
  where.pageWidth = choices.pageWidth;
  where.schedulingForNextYear = choices.schedulingForNextYear;
  where.aliases = &choices.studentFieldsAliases;
  for (qsizetype n = 1; n <= data.CountStudentFields(); ++n) {
    const auto field = data.StudentField(n);
    if (!field || !field->IsGrouped()) continue;
    qvlStudentPool::ExtractStudentsFromPoolToNewGroups(canvas, canvas.StudentSortPool(),
                                                       {{field->UniqueFieldName(), field->GroupingOptionSet()}}, where);
  }
  // Has to follow the loop over the grouped fields, since it takes whoever is left in the pool;
  // run earlier, it would leave those fields nobody to group.
  qvlStudentPool::MakeGroupsFromRemainingStudentsInPool(canvas, canvas.StudentSortPool(), 1, where);

  qvlAutoLayout layout(canvas, choices.pageWidth);
  for (qsizetype n = 1; n <= data.CountSections(); ++n) {
    const auto section = data.Section(n);
    // Dependent sections get no box of their own here; they come in through the section that lists
    // them, below. qvlImportRun::Loaded counts sections with the same test, so the two must change
    // together.
    if (!section || !section->IsChecked() || section->IsDependent() || !section->ShouldAddToDocument()) continue;
    if (const auto box = canvas.AddSection(section, zelk_IG_Canvas::kDoNotNotify))
      layout.AutoPositionSection(*box, false);
    canvas.AddDependentSections(data.DependentSections(section->CourseNumber(), section->SectionNumber()));
  }

  PopulateStudentFieldsList(doc, &data);
  if (data.TermsLookupDict()) doc.pTermsLookupDict = *data.TermsLookupDict();
  doc.pTeachers = data.Teachers();
  doc.pHouses = data.HouseDataList();
  doc.pTeams = data.TeamDataList();
  doc.pCourses = data.Courses();
  return report;
}

void FinishImportedDocument(qvlDocument& doc, qint64 pageWidth) {
  auto& canvas = static_cast<qvlCanvas&>(*doc.Canvas());
  // Goes from the last page down, so a deletion does not shift the numbers still to be visited.
  // The count is checked again each time: with three empty pages, 3 and 2 are deleted and page 1
  // stays because it is the only one left.
  for (qint64 n = canvas.CountPages(); n >= 1 && canvas.CountPages() > 1; --n)
    if (canvas.PageIsEmpty(n)) canvas.DeletePage(n);
  if (canvas.CountPages() >= 1) canvas.SetCurrentPage(1, false);
  qvlAutoLayout layout(canvas, pageWidth);
  for (qint64 page = 1; page <= canvas.CountPages(); ++page) layout.AutoLayoutAllObjectsForPage(page, 0, 0, 0, nullptr);
  canvas.InitializeStudentSanityCount();
  canvas.RefreshAndUpdate();
  // A new document cannot be taken back step by step to nothing.
  canvas.ClearUndoCenter();
  canvas.SetDirty(true);
}

std::unique_ptr<qvlDocument> BuildDocument(const qvlImportData& data, const qvlImportDocumentChoices& choices,
                                           qvlImportBuildReport* report, QString* error) {
  try {
    auto doc = qvlNewDocument();
    const qvlImportBuildReport built = BuildDocumentContent(*doc, data, choices);
    FinishImportedDocument(*doc, choices.pageWidth);
    // Reached only after both steps succeed. When one throws, the half-built document is destroyed
    // with doc, error gets the text and report stays as the caller left it.
    if (report) *report = built;
    return doc;
  } catch (const std::exception& e) {
    if (error) *error = QString::fromUtf8(e.what());
    return nullptr;
  }
}

}  // namespace qvlImportBuilder
