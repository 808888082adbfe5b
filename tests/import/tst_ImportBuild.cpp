// Building a document from a small bundle: pages per grade entry, students
// pre-grouped field by field, sections placed only when they may be, and the
// state a new document starts in.

#include "TestRunner.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlGlobals.h"
#include "qvlGroupObject.h"
#include "qvlImportBuilder.h"
#include "qvlImportData.h"
#include "qvlImportSession.h"
#include "qvlSectionObject.h"
#include "qvlStudentFieldChoices.h"
#include "zelk_PS_CourseData.h"
#include "zelk_PS_FieldGroupingOption.h"
#include "zelk_PS_FieldGroupingOptionSet.h"
#include "zelk_PS_FieldInfo.h"
#include "zelk_PS_FieldSet.h"
#include "zelk_PS_SectionData.h"
#include "zelk_PS_SectionDataSet.h"
#include "zelk_PS_StudentData.h"

#include <QTest>

using namespace zelk_PS;

namespace {

// Runs one small import entirely in memory: a session is filled by hand with grades, students,
// fields, courses and sections, its BuildData result goes to qvlImportBuilder, and the finished
// canvas is compared with known pages, groups and section boxes. The helpers shorten the fixtures
// and read group names back. The order of the session calls matters: fields are offered before
// they are picked, pre-groups are set by the index of a picked field, and sections are reviewed
// once courses and sections are in place and before the data is built.
std::shared_ptr<StudentData> Student(qint64 id, int grade, int gender, const QString& bus) {
  auto fields = std::make_shared<TextDictionary>();
  fields->Set("Legacy_Custom.Bus", bus);
  fields->Set("GENDER", gender == 2 ? "F" : "M");
  return std::make_shared<StudentData>(id, 1000 + id, gender, QStringLiteral("Last%1").arg(id), "First", "", grade,
                                       grade, 0, "", "", "", "", fields, false);
}

// The returned section is the one held by the set, so a caller can still change it there, as the
// test does when it unchecks one after the review.
std::shared_ptr<SectionData> Section(SectionDataSet& set, const QString& course, const QString& number, int grade,
                                     const QString& dependents = QString()) {
  auto s = std::make_shared<SectionData>(course, number);
  s->SetGradeLevel(QString::number(grade));
  s->SetDependentSecs(dependents);
  set.AddSection(s);
  return s;
}

// Groups are numbered from 1 within a page. Sorting makes the comparison independent of the order
// in which they were created.
QStringList GroupNames(const qvlCanvas& canvas, qint64 page) {
  QStringList names;
  for (qint64 n = 1; n <= canvas.CountGroupsForPage(page); ++n)
    names << canvas.GetGroupForPage(page, n)->GetGroupName();
  names.sort();
  return names;
}

}  // namespace

class tst_ImportBuild : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Qt Test runs this once before the test functions, so the globals and position calculations are
  // ready when the canvas is built.
  void initTestCase() {
    qvlGlobals::Initialize();
    qvlGlobals::ObjectInternalPositions::ResetPositionCalculations();
  }
  void buildsPagesGroupsAndSections();
};

void tst_ImportBuild::buildsPagesGroupsAndSections() {
  qvlImportSession session;
  session.grades.SetSchoolGrades(5, 8);
  QVERIFY(session.grades.Remove({"No Grade"}));  // grade 5 stays, and its page ends empty
  // Leaves the entries 5, 6 and "7,8", so students 2, 3 and 4 share one page although their grades
  // differ.
  QVERIFY(session.grades.Combine({"7", "8"}));
  session.loaded.students = {Student(1, 6, 1, "B1"), Student(2, 8, 2, "B1"), Student(3, 8, 1, "B2"),
                             Student(0, 7, 1, "B1"),  // no usable id: left out
                             Student(4, 7, 2, "")};
  // Two pre-grouped fields: GENDER first, so it wins; Bus takes the rest.
  session.fields.SetAvailableFields(
      {std::make_shared<FieldInfo_BuiltIn>("GENDER", 0), std::make_shared<FieldInfo_LegacyCustom>("Bus", 0)}, false);
  // Pick returns an empty string on success. The fields keep their offered order, which makes
  // GENDER index 0 and Bus index 1 for the pre-groups below.
  QCOMPARE(session.fields.Pick(session.fields.AvailableFields()), QString());
  // The option matches F alone, so a male student gets no GENDER group and is left for the Bus
  // field.
  auto femaleOnly = std::make_shared<FieldGroupingOptionSet>();
  femaleOnly->AddGroupingOption(std::make_shared<FieldGroupingOption>(FieldGroupingOption::kEqualTo, "F", "",
                                                                      FieldGroupingOption::kOneGroupForAll));
  session.fields.SetPreGroup(0, femaleOnly);
  session.fields.SetPreGroup(1, qvlStudentFieldChoices::GroupByValueOptions());

  for (const char* course : {"SCI8", "LAB8", "ART6"})
    session.loaded.courses.push_back(std::make_shared<CourseData>("1", course, course));
  session.loaded.sections = std::make_shared<SectionDataSet>();
  auto& set = *session.loaded.sections;
  // Four cases: a parent whose dependent exists, that dependent, a parent naming a section that is
  // not in the set, and a sound section that gets unchecked.
  auto parent = Section(set, "SCI8", "1", 8, "LAB8.1");
  auto lab = Section(set, "LAB8", "1", 8);
  auto broken = Section(set, "SCI8", "2", 8, "GONE.1");
  auto unchecked = Section(set, "ART6", "1", 6);
  session.PrepareSectionReview(false);
  // ART6.1 is sound and of grade 6, so this uncheck alone accounts for page 1 having no section
  // box.
  unchecked->SetIsChecked(false);
  QCOMPARE(session.BadSections().size(), size_t(1));  // SCI8.2, whose dependent is missing

  const auto data = session.BuildData();
  qvlImportDocumentChoices choices;
  choices.schoolName = "Test";
  choices.studentFieldsAliases.Set("Legacy_Custom.Bus", "Bus");
  qvlImportBuildReport report;
  QString error;
  const auto doc = qvlImportBuilder::BuildDocument(*data, choices, &report, &error);
  QVERIFY2(doc, qPrintable(error));
  QCOMPARE(report.skippedStudents, qint64(1));
  auto& canvas = static_cast<qvlCanvas&>(*doc->Canvas());
  QCOMPARE(qvlImportBuilder::GetGradesForPageList(canvas), QStringList({"6", "7,8"}));  // "5" was removed
  QCOMPARE(canvas.GetCurrentPage(), qint64(1));
  QCOMPARE(GroupNames(canvas, 1), QStringList({"Bus = B1"}));
  // Both girls of the page by GENDER, though one rides bus B1; the boy by his bus.
  QCOMPARE(GroupNames(canvas, 2).join(" / "), QStringLiteral("Bus = B2 / GENDER = F"));
  // Student 4 has an empty bus, yet the pool is empty because her GENDER group takes her first.
  QVERIFY(canvas.StudentSortPool().empty());
  QCOMPARE(canvas.CountStudentsForPage(2, true, true), quint32(3));
  // Only the sound, checked top-level section gets a box; its lab travels
  // as its dependent.
  QCOMPARE(canvas.CountSectionsForPage(1), quint32(0));
  QCOMPARE(canvas.CountSectionsForPage(2), quint32(1));
  const auto box = canvas.GetSectionForPage(2, 1);
  QCOMPARE(box->GetSectionData()->GetSectionDataKey(), QStringLiteral("SCI8.1"));
  QCOMPARE(box->CountDependentSections(), qint64(1));
  QVERIFY(canvas.HasDependentSection("LAB8.1"));
  QVERIFY(!canvas.HasDependentSection("SCI8.2"));
  // ID and GRADE_LEVEL were not picked: the document carries fields of its own beside the chosen
  // ones.
  QCOMPARE(doc->pStudentFields.mid(0, 3), QStringList({"ID", "STUDENT_NUMBER", "LAST_NAME"}));
  QVERIFY(doc->pStudentFields.contains("GRADE_LEVEL") && doc->pStudentFields.contains("Legacy_Custom.Bus"));
  QCOMPARE(qvlImportBuilder::BuildSectionInfoStatsFields(session.fields.BuildSelectedFieldSet().get()),
           QStringLiteral("GENDER,Legacy_Custom.Bus"));
  // A new document counts as unsaved but has nothing to undo; otherwise the first Undo could take
  // the import apart.
  QVERIFY(canvas.IsDirty());
  QVERIFY(canvas.UndoStackCount() == 0);
  QCOMPARE(canvas.StudentSanityCount(), qint64(4));
}

QVL_TEST_CLASS(tst_ImportBuild)
#include "tst_ImportBuild.moc"
