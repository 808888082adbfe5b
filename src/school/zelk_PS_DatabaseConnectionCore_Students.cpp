// The student retrieval.

#include "zelk_PS_DatabaseConnectionCore_Worker.h"

#include "TextUtil.h"
#include "UserServices.h"
#include "zelk_PS_DatabaseRows.h"
#include "zelk_PS_FieldInfo.h"
#include "zelk_PS_FieldSet.h"
#include "zelk_PS_GradesSet.h"
#include "zelk_PS_HouseData.h"
#include "zelk_PS_ResultCursor.h"
#include "zelk_PS_RetrievalParameters.h"
#include "zelk_PS_RetrievalResults.h"
#include "zelk_PS_SQLStatements.h"
#include "zelk_PS_School.h"
#include "zelk_PS_StudentData.h"
#include "zelk_PS_StudentsStatement.h"
#include "zelk_PS_TeamData.h"
#include "zelk_ThreadUtils.h"

#include <QHash>
#include <QSet>

namespace zelk_PS {

namespace {

enum StudentColumn {
  kStudentNumber,
  kLastName,
  kFirstName,
  kMiddleName,
  kGender,
  kTeam,
  kNextYearTeam,
  kGradeLevel,
  kNextYearGrade,
  kID,
  kHouse,
  kNextYearHouse,
  kEnrollStatus,
};

// Every student's other fields have the same keys, so the keys are worked
// out once: each row copies a dictionary that already holds them (sharing
// its index) and only fills in the values.
class OtherFieldsLayout {
 public:
  OtherFieldsLayout(const ResultCursor& cursor, const StudentsStatement& statement, bool useNextYearFields) {
    const QStringList leftOut =
        useNextYearFields ? QStringList{QStringLiteral("Sched_NextYearGrade"), QStringLiteral("Sched_NextYearHouse"),
                                        QStringLiteral("Sched_NextYearTeam")}
                          : QStringList{QStringLiteral("Grade_Level"), QStringLiteral("House"), QStringLiteral("Team")};
    for (int column = 0; column < cursor.ColumnCount(); ++column) {
      const QString name = cursor.ColumnName(column);
      if (leftOut.contains(name, Qt::CaseInsensitive)) continue;
      const std::shared_ptr<FieldInfo> field = statement.FieldForAlias(name);
      const QString key = field ? field->UniqueFieldName() : name;
      if (pTemplate.HasKey(key)) continue;  // the first column under a key wins
      pTemplate.Set(key, QString());
      pColumns.push_back(column);
    }
  }

  // texts holds the row's columns as SafeStringValue gives them.
  std::shared_ptr<TextDictionary> Read(const std::vector<QString>& texts) const {
    auto fields = std::make_shared<TextDictionary>(pTemplate);
    // The copy holds the keys in column order, so each value goes straight
    // to its entry; looking every key up again (folding its case on the
    // way) cost more than reading the row. The entry belongs to this
    // non-const copy; At() merely answers it as const.
    for (size_t n = 0; n < pColumns.size(); ++n)
      const_cast<TextDictionary::Entry&>(fields->At(qsizetype(n))).value = texts[size_t(pColumns[n])];
    return fields;
  }

 private:
  TextDictionary pTemplate;
  std::vector<int> pColumns;  // the column of each entry of pTemplate, in order
};

// The same few house and team texts come back for hundreds of students.
class NameMatcher {
 public:
  explicit NameMatcher(std::function<QString(const QString&)> match) : pMatch(std::move(match)) {}
  QString operator()(const QString& text) {
    auto it = pCache.constFind(text);
    if (it != pCache.cend()) return *it;
    return *pCache.insert(text, pMatch(text));
  }

 private:
  std::function<QString(const QString&)> pMatch;
  QHash<QString, QString> pCache;
};

int GenderFromText(const QString& text) {
  const QString gender = Text::Trim(text);
  if (Text::Equals(gender, QStringLiteral("M"))) return kGenderMale;
  if (Text::Equals(gender, QStringLiteral("F"))) return kGenderFemale;
  return 0;
}

}  // namespace

void DatabaseConnectionCore::Worker::RetrieveStudents_Threaded() {
  auto students = std::make_shared<StudentDataList>();
  auto results = std::make_shared<StudentsRetrievalResults>(students);
  if (!CheckDatabase(QStringLiteral("RSTT"))) return;
  RetrievalParameters parameters([this](const QString& key) { return RetrievalParameter(key); },
                                 QStringLiteral("RSTT"));
  const auto school = parameters.Object<School>(QStringLiteral("School"), true);
  const bool useNextYearFields = parameters.Boolean(QStringLiteral("UseStudentNextYearFields"));
  const auto grades = parameters.Object<GradesSet>(QStringLiteral("GradesSet"), false);
  const auto fieldSet = parameters.Object<FieldSet>(QStringLiteral("FieldSet"), true);
  const auto teams = parameters.Object<TeamDataList>(QStringLiteral("Teams"), false);
  const auto houses = parameters.Object<HouseDataList>(QStringLiteral("Houses"), false);
  if (parameters.HasProblem()) return Fail(QStringLiteral("BadParameters"), parameters.FailureCode());

  const QString where = SQLStatements::StudentsWhere(school->SchoolNumber_String(), useNextYearFields, grades.get());
  const StudentsStatement statement(Dialect(), where, fieldSet.get());
  if (!statement.Refusal().isEmpty()) return Fail(QStringLiteral("BadParameters"), statement.Refusal());
  const auto total =
      Count(statement.CountSQL(), QStringLiteral("Database Error (DCC.RSTT.1): "), QStringLiteral("RSTT"));
  if (!total) return;

  NameMatcher teamName([&teams](const QString& t) { return teams->FindBestMatchForTeamName(t); });
  NameMatcher teamFromID([&teams](const QString& t) { return teams->GetTeamNameFromID(t); });
  NameMatcher houseName([&houses](const QString& h) { return houses->FindBestMatchForHouseName(h); });
  {
    const std::unique_ptr<ResultCursor> query =
        Execute(statement.MainSQL(), QStringLiteral("Database Error (DCC.RSTT.2): "));
    if (!query) return;
    DatabaseRows rows(
        *query, {"Student_Number", "Last_Name", "First_Name", "Middle_Name", "Gender", "Team", "Sched_NextYearTeam",
                 "Grade_Level", "Sched_NextYearGrade", "ID", "House", "Sched_NextYearHouse", "Enroll_Status"});
    if (!rows.IsComplete()) return Fail(QStringLiteral("DBFieldMismatch"), QStringLiteral("(DCC.RSTT.DBFMM)"));
    const OtherFieldsLayout otherFields(*query, statement, useNextYearFields);

    // A one-to-many extension table repeats a student once per related row.
    QSet<qint64> seenIDs;
    seenIDs.reserve(*total);
    // Every column is read once per row, as text, and used from here.
    std::vector<QString> texts(size_t(query->ColumnCount()));
    const auto text = [&](int n) -> const QString& { return texts[size_t(rows.Index(n))]; };
    for (qint64 row = 1; query->Next(); ++row) {
      if (RetrievalCancelled()) return;
      ReportRowProgress(row, *total, true);
      const qint64 id = rows.Int(kID);
      if (seenIDs.contains(id)) continue;
      seenIDs.insert(id);
      for (int column = 0; column < int(texts.size()); ++column) texts[size_t(column)] = query->SafeText(column);

      students->AddStudent(std::make_shared<StudentData>(
          id, rows.Int(kStudentNumber), GenderFromText(text(kGender)), text(kLastName), text(kFirstName),
          text(kMiddleName), rows.Int(kGradeLevel), rows.Int(kNextYearGrade), rows.Int(kEnrollStatus),
          houses ? houseName(text(kHouse)) : text(kHouse), houses ? houseName(text(kNextYearHouse)) : QString(),
          teams ? teamName(text(kTeam)) : text(kTeam), teams ? teamFromID(text(kNextYearTeam)) : QString(),
          otherFields.Read(texts), useNextYearFields));
    }
  }
  // Without the lists the raw texts are kept; one alert tells the user that
  // they could not be matched (not one per student).
  if ((!teams || !houses) && students->CountStudentDatas() > 0) zelk_ThreadUtils::RunOnMainThread([] { Beep(); });
  if (!ValidateStudentsData(*students))
    return Fail(QStringLiteral("FailedDataValidation"), QStringLiteral("(DCC.RSTT.FDV)"));
  ProcessAsyncRetrieval_FinishedSuccessfully(results);
}

}  // namespace zelk_PS
