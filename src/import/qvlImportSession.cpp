#include "qvlImportSession.h"

#include "qvlDocument.h"
#include "qvlImportData.h"
#include "qvlSectionReview.h"
#include "qvlTermChoice.h"
#include "zelk_PS_School.h"
#include "zelk_PS_SectionDataSet.h"
#include "zelk_PS_Term.h"
#include "zelk_PS_TermSet.h"

// Each call starts over and stops at the first open question, so a caller that gets a question
// back calls again with all the answers gathered so far. The mapping is dropped first: after a
// refused choice termMapping is null, not the pairing of an earlier choice.
qvlImportSession::TermCheck qvlImportSession::AcceptTermChoice(bool backwardsConfirmed,
                                                               const std::optional<TextDictionary>& userMapping) {
  TermCheck check;
  termMapping.reset();
  check.message = qvlTermChoice::CheckSelections(originalTerms.get(), newTerms.get());
  if (!check.message.isEmpty()) return check;
  if (qvlTermChoice::IsBackwards(*originalTerms, *newTerms) && !backwardsConfirmed) {
    check.needsBackwardsConfirmation = true;
    return check;
  }
  std::optional<TextDictionary> mapping = qvlTermChoice::BuildTermMapping(originalTerms.get(), newTerms.get());
  if (!mapping) {
    // The user's pairing counts only when no rule gives one; otherwise it is ignored.
    if (!userMapping) {
      check.needsUserMapping = true;
      return check;
    }
    mapping = userMapping;
  }
  termMapping = std::make_shared<TextDictionary>(*mapping);
  return check;
}

QString qvlImportSession::DefaultTermID() const { return newTerms ? newTerms->MasterTermID_String() : QString(); }

qvlImportLoader::Inputs qvlImportSession::LoaderInputs() const {
  qvlImportLoader::Inputs in;
  in.school = school;
  in.useNextYearFields = useStudentNextYearFields;
  in.grades = grades.BuildGradesSet();
  in.fields = fields.BuildSelectedFieldSet();
  in.useScheduleSide = useScheduleSide;
  in.originalTerms = originalTerms;
  in.termMapping = termMapping;
  in.defaultTermID = DefaultTermID();
  in.useOnlyActiveTeachers = useOnlyActiveTeachers;
  return in;
}

void qvlImportSession::PrepareSectionReview(bool checkAll) {
  if (!loaded.sections) return;
  qvlSectionReview::SetSectionsDependentStatus(*loaded.sections);
  if (checkAll)
    qvlSectionReview::CheckAllSections(*loaded.sections);
  else
    qvlSectionReview::SetSectionsInitialChecks(*loaded.sections,
                                               [this](const QString& g) { return grades.HasGrade(g); });
}

std::vector<std::shared_ptr<zelk_PS::SectionData>> qvlImportSession::BadSections() {
  if (!loaded.sections) return {};
  // The list is worked out anew on each call, from the current records and grades.
  return qvlSectionReview::RebuildTables(
             *loaded.sections, loaded.courses, [this](const QString& g) { return grades.HasGrade(g); },
             !grades.HasUnusedGrades(), false)
      .badSections;
}

std::shared_ptr<zelk_PS::TermsDictionary> qvlImportSession::GetTermsLookupDict() {
  auto terms = std::make_shared<zelk_PS::TermsDictionary>();
  // Terms are numbered from 1, hence the <=. Without new terms the caller gets an empty
  // dictionary, not null.
  if (newTerms)
    for (qsizetype n = 1; n <= newTerms->CountTerms(); ++n)
      terms->Set(newTerms->Term(n)->ID_String(), newTerms->Term(n));
  return terms;
}

std::shared_ptr<qvlImportData> qvlImportSession::BuildData() {
  auto data = std::make_shared<qvlImportData>();
  data->LoadTerms(this);
  data->LoadGrades(this);
  data->LoadStudents(this);
  data->LoadStudentFields(this);
  data->LoadSectionSet(this);
  data->LoadTeachers(this);
  data->LoadHouseDataList(this);
  data->LoadTeamDataList(this);
  data->LoadCourses(this);
  return data;
}

qvlImportDocumentChoices qvlImportSession::DocumentChoices(qint64 pageWidth) const {
  qvlImportDocumentChoices choices;
  // Without a school the name and ID keep the defaults of the choices struct.
  if (school) {
    choices.schoolName = school->Name();
    choices.schoolID = school->SchoolNumber_String();
  }
  choices.schedulingForNextYear = useStudentNextYearFields;
  choices.exportWillBeForScheduleSide = exportWillBeForScheduleSide;
  choices.studentFieldsAliases = aliases.BuildStudentFieldsAliasesLookupDict();
  // The raw pointer is borrowed for this call: the handle returned by BuildSelectedFieldSet lives
  // until the end of the statement.
  choices.sectionInfoStatsFields = qvlImportBuilder::BuildSectionInfoStatsFields(fields.BuildSelectedFieldSet().get());
  choices.pageWidth = pageWidth;
  return choices;
}

qvlImportSession::Built qvlImportSession::BuildDocument(qint64 pageWidth) {
  Built built;
  built.data = BuildData();
  if (!built.data) {
    built.message = qvlImportBuilder::NoImportDataMessage();
    return built;
  }
  QString error;
  built.document = qvlImportBuilder::BuildDocument(*built.data, DocumentChoices(pageWidth), &built.report, &error);
  if (!built.document) built.message = qvlImportBuilder::InternalProblemMessage(error);
  return built;
}
