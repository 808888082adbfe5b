#pragma once
// Everything the import's pages hold between the first choice and the
// build, without the pages: the school and its terms, the term mapping, the
// grades, the student fields and their aliases, the loaded records and the
// section review. The window's pages and the headless import both fill one,
// and BuildData gathers it into the bundle the document is built from.

#include "Dictionary.h"
#include "qvlGradeSelection.h"
#include "qvlImportBuilder.h"
#include "qvlImportLoader.h"
#include "qvlStudentFieldChoices.h"
#include "zelk_PS_UI.h"

#include <memory>
#include <optional>

class qvlDocument;
class qvlImportData;

class qvlImportSession : public zelk_PS::UI_Courses,
                         public zelk_PS::UI_GradeSelection,
                         public zelk_PS::UI_HouseList,
                         public zelk_PS::UI_SectionSet,
                         public zelk_PS::UI_StudentFields,
                         public zelk_PS::UI_Students,
                         public zelk_PS::UI_Teachers,
                         public zelk_PS::UI_TeamList,
                         public zelk_PS::UI_TermSelection {
 public:
  bool usingSampleData = false;

  // School and terms.
  std::shared_ptr<zelk_PS::School> school;
  std::shared_ptr<zelk_PS::TermSet> originalTerms;  // whose sections are read
  std::shared_ptr<zelk_PS::TermSet> newTerms;       // the new sections' terms
  bool useScheduleSide = false;
  bool exportWillBeForScheduleSide = false;
  bool useOnlyActiveTeachers = true;
  bool useStudentNextYearFields = false;
  // Set by AcceptTermChoice: the pairing of original with new term ids.
  std::shared_ptr<TextDictionary> termMapping;

  qvlGradeSelection grades;
  qvlStudentFieldChoices fields;
  qvlStudentFieldAliases aliases;
  qvlImportLoader::Results loaded;

  // The school/term page's checks after the selections are made: the first
  // message that keeps the user there, or empty text; backwards tells that
  // the user must confirm the backwards statement (and has not yet when
  // backwardsConfirmed is false). userMapping is the pairing the user made
  // when no rule gave one.
  struct TermCheck {
    QString message;
    bool needsBackwardsConfirmation = false;
    bool needsUserMapping = false;
  };
  TermCheck AcceptTermChoice(bool backwardsConfirmed, const std::optional<TextDictionary>& userMapping);

  QString DefaultTermID() const;
  qvlImportLoader::Inputs LoaderInputs() const;

  // The review: dependent marks and the initial (or all) checks, then the
  // problem list.
  void PrepareSectionReview(bool checkAll);
  std::vector<std::shared_ptr<zelk_PS::SectionData>> BadSections();

  std::shared_ptr<qvlImportData> BuildData();
  // What the new document keeps of the choices (the school, the scheduling
  // side, the aliases, the statistics fields).
  qvlImportDocumentChoices DocumentChoices(qint64 pageWidth) const;

  // The new document from the bundle and the choices, its pages laid out
  // pageWidth wide; the one build of the wizard and of the headless import.
  struct Built {
    std::unique_ptr<qvlDocument> document;  // null when the build failed
    std::shared_ptr<qvlImportData> data;    // the bundle it was built from
    qvlImportBuildReport report;
    QString message;  // why there is no document
  };
  Built BuildDocument(qint64 pageWidth);

  // The pages' answers.
  zelk_PS::CourseDataArray GetCourses() override { return loaded.courses; }
  QStringList GetGrades() override { return grades.GetGrades(); }
  std::shared_ptr<zelk_PS::HouseDataList> GetHouseDataList() override { return loaded.houses; }
  std::shared_ptr<zelk_PS::SectionDataSet> GetSectionSet() override { return loaded.sections; }
  zelk_PS::FieldInfoArray GetStudentFields() override { return fields.GetStudentFields(); }
  zelk_PS::StudentDataArray GetStudents() override { return loaded.students; }
  zelk_PS::TeacherDataArray GetTeachers() override { return loaded.teachers; }
  std::shared_ptr<zelk_PS::TeamDataList> GetTeamDataList() override { return loaded.teams; }
  std::shared_ptr<zelk_PS::TermsDictionary> GetTermsLookupDict() override;
};
