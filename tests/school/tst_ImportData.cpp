// The bundle an import hands to the document builder: collected from the
// wizard's pages, then read by position.

#include "TestRunner.h"
#include "qvlImportData.h"
#include "zelk_PS_CourseData.h"
#include "zelk_PS_HouseData.h"
#include "zelk_PS_SectionData.h"
#include "zelk_PS_SectionDataSet.h"
#include "zelk_PS_StudentData.h"
#include "zelk_PS_TeacherData.h"
#include "zelk_PS_TeamData.h"
#include "zelk_PS_Term.h"
#include "zelk_PS_UI.h"

#include <QTest>

using namespace zelk_PS;

namespace {

// Stands in for the wizard: one object answering every page's question.
class FakeWizard : public UI_Courses,
                   public UI_GradeSelection,
                   public UI_HouseList,
                   public UI_SectionSet,
                   public UI_StudentFields,
                   public UI_Students,
                   public UI_Teachers,
                   public UI_TeamList,
                   public UI_TermSelection {
 public:
  CourseDataArray courses{std::make_shared<CourseData>("1", "ENG101", "English"),
                          std::make_shared<CourseData>("2", "MAT200", "Maths")};
  // "10,11" is one entry. The tests expect three grades and read this text back whole at position
  // 2.
  QStringList grades{"9", "10,11", "No Grade"};
  // Empty but not null, so that the tests can tell a stored pointer from one that was never set.
  std::shared_ptr<HouseDataList> houses = std::make_shared<HouseDataList>();
  std::shared_ptr<SectionDataSet> sections = std::make_shared<SectionDataSet>();
  StudentDataArray students{
      std::make_shared<StudentData>(1, 100, 1, "Doe", "Jo", "", 9, 10, 0, "", "", "", "", nullptr, true)};
  TeacherDataArray teachers{std::make_shared<TeacherData>(7, "T7", "Smith, Anna", "Blue"),
                            std::make_shared<TeacherData>(8, "T8", "Jones, Bo", "")};
  std::shared_ptr<TeamDataList> teams = std::make_shared<TeamDataList>();
  std::shared_ptr<TermsDictionary> terms = std::make_shared<TermsDictionary>();

  // The getters hand out the members themselves or the pointers held in them. A test can therefore
  // change the wizard before loading and afterwards compare the bundle with the same objects.
  CourseDataArray GetCourses() override { return courses; }
  QStringList GetGrades() override { return grades; }
  std::shared_ptr<HouseDataList> GetHouseDataList() override { return houses; }
  std::shared_ptr<SectionDataSet> GetSectionSet() override { return sections; }
  // Has no fields to offer, which makes an empty answer part of each full load: the field count
  // stays 0 and StudentField(1) is null.
  FieldInfoArray GetStudentFields() override { return {}; }
  StudentDataArray GetStudents() override { return students; }
  TeacherDataArray GetTeachers() override { return teachers; }
  std::shared_ptr<TeamDataList> GetTeamDataList() override { return teams; }
  std::shared_ptr<TermsDictionary> GetTermsLookupDict() override { return terms; }
};

// Passes the same object as each page in turn. A load added to the bundle belongs here too,
// otherwise the tests that rely on a full bundle would not cover it.
void LoadAll(ImportData& data, FakeWizard& wizard) {
  data.LoadCourses(&wizard);
  data.LoadGrades(&wizard);
  data.LoadHouseDataList(&wizard);
  data.LoadSectionSet(&wizard);
  data.LoadStudentFields(&wizard);
  data.LoadStudents(&wizard);
  data.LoadTeachers(&wizard);
  data.LoadTeamDataList(&wizard);
  data.LoadTerms(&wizard);
}

}  // namespace

// Each test makes its own bundle, and its own wizard where it needs one, so the slots share no
// state and can run in any order.
class tst_ImportData : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void startsEmpty();
  void loadsEveryPagesAnswer();
  void readsByPositionFromOne();
  void dependentSectionsOfTheImport();
  void missingPagesChangeNothing();
};

// Nothing is loaded here, so each reader has to cope with a bundle that has not met a wizard yet.
void tst_ImportData::startsEmpty() {
  const qvlImportData data;
  QCOMPARE(data.CountCourses(), qsizetype(0));
  QCOMPARE(data.CountGrades(), qsizetype(0));
  QCOMPARE(data.CountSections(), qsizetype(0));
  QCOMPARE(data.CountStudentFields(), qsizetype(0));
  QCOMPARE(data.CountStudents(), qsizetype(0));
  QCOMPARE(data.CountTeachers(), qsizetype(0));
  // No section set exists at this point. Reading a section or its dependents must still give null
  // or an empty result and not follow a null pointer.
  QVERIFY(data.Section(1) == nullptr);
  QCOMPARE(data.Grade(1), QString());
  QVERIFY(data.DependentSections(QStringLiteral("A"), QStringLiteral("1")).IsEmpty());
}

void tst_ImportData::loadsEveryPagesAnswer() {
  FakeWizard wizard;
  // Added before LoadAll so that the count of 1 comes from the wizard's set and not from the
  // bundle.
  wizard.sections->AddSection(std::make_shared<SectionData>("ENG101", "1"));
  wizard.terms->Set(QStringLiteral("2701"),
                    std::make_shared<Term>(2701, "S1", "S1", 27, QDate(2017, 8, 25), QDate(2018, 1, 5)));
  qvlImportData data;
  LoadAll(data, wizard);
  // The entries are shared pointers, so equality here means the same course objects in the same
  // order, not courses with equal contents.
  QCOMPARE(data.Courses(), wizard.courses);
  QCOMPARE(data.Teachers(), wizard.teachers);
  // Compares pointers: the bundle has to keep the wizard's own list and not a copy of it. The same
  // goes for the teams, the terms and the sections.
  QCOMPARE(data.HouseDataList(), wizard.houses);
  QCOMPARE(data.TeamDataList(), wizard.teams);
  QCOMPARE(data.TermsLookupDict(), wizard.terms);
  QCOMPARE(data.SectionDataSet(), wizard.sections);
  // Three entries and not four: the bundle does not split "10,11" at the comma.
  QCOMPARE(data.CountGrades(), qsizetype(3));
  QCOMPARE(data.CountSections(), qsizetype(1));
  QCOMPARE(data.CountStudents(), qsizetype(1));
  QCOMPARE(data.CountStudentFields(), qsizetype(0));
}

void tst_ImportData::readsByPositionFromOne() {
  FakeWizard wizard;
  wizard.sections->AddSection(std::make_shared<SectionData>("ENG101", "1"));
  wizard.sections->AddSection(std::make_shared<SectionData>("MAT200", "2"));
  qvlImportData data;
  LoadAll(data, wizard);

  // Position 1 is index 0 of the wizard's array. The readers for the other kinds of data count in
  // the same way.
  QCOMPARE(data.Course(1), wizard.courses[0]);
  QCOMPARE(data.Course(2), wizard.courses[1]);
  // With two courses the valid positions are 1 and 2, so 0 and 3 test both edges.
  QVERIFY(data.Course(0) == nullptr);
  QVERIFY(data.Course(3) == nullptr);
  QCOMPARE(data.Grade(2), QStringLiteral("10,11"));
  // A grade is plain text, so a position past the end gives an empty text where the other readers
  // give null.
  QCOMPARE(data.Grade(4), QString());
  // The set finds a section by its course and section joined with a dot, so "MAT200.2" must be the
  // section that was added second.
  QCOMPARE(data.Section(2), wizard.sections->GetSection(QStringLiteral("MAT200.2")));
  QVERIFY(data.Section(3) == nullptr);
  QCOMPARE(data.Student(1), wizard.students[0]);
  QVERIFY(data.Student(2) == nullptr);
  QVERIFY(data.StudentField(1) == nullptr);
  QCOMPARE(data.Teacher(2), wizard.teachers[1]);
  // A negative position has to be refused before it is turned into an index.
  QVERIFY(data.Teacher(-1) == nullptr);
}

// Builds the chain A.1 to B.1 to C.1, with one name, X.1, that leads nowhere, to show that
// dependents are followed through more than one step.
void tst_ImportData::dependentSectionsOfTheImport() {
  FakeWizard wizard;
  auto a = std::make_shared<SectionData>("A", "1");
  // The dependents are given as one comma-separated text of keys in the same course-dot-section
  // form.
  a->SetDependentSecs(QStringLiteral("B.1,X.1"));
  auto b = std::make_shared<SectionData>("B", "1");
  b->SetDependentSecs(QStringLiteral("C.1"));
  wizard.sections->AddSection(a);
  wizard.sections->AddSection(b);
  // C.1 names no dependents of its own, so the search ends here.
  wizard.sections->AddSection(std::make_shared<SectionData>("C", "1"));
  qvlImportData data;
  // The search needs nothing but the section set, so the other loads are left out.
  data.LoadSectionSet(&wizard);
  const SectionDictionary dependents = data.DependentSections(QStringLiteral("A"), QStringLiteral("1"));
  // B.1 is named by A.1 itself, and C.1 is reached through B.1. The starting section A.1 is not
  // part of its own result.
  QCOMPARE(dependents.Keys(), (QStringList{"B.1", "C.1"}));  // the missing X.1 is not reported here
}

// The bundle is filled first and then each load is repeated with null. On an empty bundle, a load
// that wrongly cleared its data would go unnoticed.
void tst_ImportData::missingPagesChangeNothing() {
  FakeWizard wizard;
  qvlImportData data;
  LoadAll(data, wizard);
  // Null stands for a wizard without this page. The load must neither call through the pointer nor
  // reset what an earlier page delivered.
  data.LoadCourses(nullptr);
  data.LoadGrades(nullptr);
  data.LoadHouseDataList(nullptr);
  data.LoadSectionSet(nullptr);
  data.LoadStudentFields(nullptr);
  data.LoadStudents(nullptr);
  data.LoadTeachers(nullptr);
  data.LoadTeamDataList(nullptr);
  data.LoadTerms(nullptr);
  QCOMPARE(data.CountCourses(), qsizetype(2));
  QCOMPARE(data.CountGrades(), qsizetype(3));
  // Still the wizard's own pointer: the null load has not replaced the list with null or with a
  // new empty one.
  QCOMPARE(data.HouseDataList(), wizard.houses);
  QCOMPARE(data.SectionDataSet(), wizard.sections);
  QCOMPARE(data.CountStudents(), qsizetype(1));
  QCOMPARE(data.CountTeachers(), qsizetype(2));
  QCOMPARE(data.TeamDataList(), wizard.teams);
  QCOMPARE(data.TermsLookupDict(), wizard.terms);
}

QVL_TEST_CLASS(tst_ImportData)
#include "tst_ImportData.moc"
