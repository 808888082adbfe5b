// Validation of what an ODBC connection read: every record is looked up
// again with its own values bound, and must come back unchanged. The
// statements are prepared once per shape and executed per record.

#include "zelk_PS_ODBCConnection_Worker.h"

#include "TextUtil.h"
#include "zelk_PS_SQLStatements.h"
#include "zelk_PS_SectionData.h"
#include "zelk_PS_SectionDataSet.h"
#include "zelk_PS_StudentData.h"
#include "zelk_PS_TeacherData.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlQuery>

#include <memory>

namespace zelk_PS {

namespace {

// The prepared statements of one validation, one per statement shape.
class PreparedLookups {
 public:
  // Keeps a reference to the database, so the connection has to outlive this object.
  explicit PreparedLookups(QSqlDatabase& database) : pDatabase(database) {}

  // A prepared statement for text, or nullptr when it cannot be prepared.
  QSqlQuery* Get(const QString& text) {
    // The full statement text is the key, so records with the same pattern of empty fields share
    // one statement. Three yes/no flags give at most eight texts for students, two give four for
    // teachers, and one gives two for sections.
    auto it = pQueries.constFind(text);
    if (it != pQueries.cend()) return it->get();
    auto query = std::make_shared<QSqlQuery>(pDatabase);
    query->setForwardOnly(true);
    // A text that fails to prepare is not stored, so the hash holds only statements that are ready
    // to execute.
    if (!query->prepare(text)) return nullptr;
    pQueries.insert(text, query);
    // The hash keeps ownership. Because it stores shared pointers, the query stays at the same
    // address when the hash grows, and the returned pointer is valid as long as this object lives.
    return query.get();
  }

  bool Usable() const {
    // Only a real ODBC prepared statement binds the values as the driver
    // will see them.
    return pDatabase.driverName() == u"QODBC" && pDatabase.driver() &&
           pDatabase.driver()->hasFeature(QSqlDriver::PreparedQueries);
  }

 private:
  QSqlDatabase& pDatabase;
  QHash<QString, std::shared_ptr<QSqlQuery>> pQueries;
};

// A null text would be bound as SQL NULL; an empty one must stay text.
QVariant TextValue(const QString& text) { return text.isNull() ? QVariant(QString(0, QChar())) : QVariant(text); }

// IDs and student numbers are compared as text after the lookup, so a value whose text does not
// parse back to the same number is refused before a query is spent on it.
bool ReadsBack(qint64 value) { return Text::ToInt64(Text::FromInt(value)) == value; }

// Executes the statement and answers its first row, or false.
bool ExecuteFirstRow(QSqlQuery& query) { return query.exec() && query.next(); }

}  // namespace

// Stops at the first record that does not read back. False also stands for a cancelled retrieval,
// an unusable driver or a failed statement, so the caller cannot tell these apart from the result
// alone.
bool ODBCConnection::Worker::ValidateStudentsData(const StudentDataList& students) {
  if (SkipsValidation()) return true;
  PreparedLookups lookups(Database());
  // A connection without real prepared statements fails the validation; there is no fallback to
  // statements with the values written into the text.
  if (!lookups.Usable()) return false;
  const qint64 count = students.CountStudentDatas();
  for (qint64 n = 1; n <= count; ++n) {
    if (RetrievalCancelled()) return false;
    const auto student = students.StudentData(n);
    if (!ReadsBack(student->ID()) || !ReadsBack(student->StudentNumber())) return false;
    // The flags change only the conditions, not the number of placeholders, so the five binds
    // below fit every shape. The middle name is tested for blank rather than empty, so one made
    // only of spaces may also match a row that holds NULL.
    QSqlQuery* query = lookups.Get(SQLStatements::StudentValidation(
        student->LastName().isEmpty(), student->FirstName().isEmpty(), Text::IsBlank(student->MiddleName())));
    if (!query) return false;
    // Positions follow the order of the question marks in StudentValidation: ID, student number,
    // last, first and middle name.
    query->bindValue(0, student->ID());
    query->bindValue(1, student->StudentNumber());
    query->bindValue(2, TextValue(student->LastName()));
    query->bindValue(3, TextValue(student->FirstName()));
    query->bindValue(4, TextValue(student->MiddleName()));
    // The names are checked by the WHERE clause itself, so a changed name shows up here as a
    // missing row.
    if (!ExecuteFirstRow(*query)) return false;
    const bool same = SafeStringValue(query->value(0)) == student->ID_AsString() &&
                      SafeStringValue(query->value(1)) == student->StudentNumber_AsString();
    // Ends the result so that the cached statement can be executed again for the next record. It
    // has to come after the comparison, because the row's values are gone once the query is
    // finished.
    query->finish();
    if (!same) return false;
    // With 60 records this reports at 25 and 50; the end of the loop is not reported here.
    if (n % 25 == 0) ProcessAsyncRetrieval_Progress(ValidationProgress(n, count));
  }
  return true;
}

// Works as ValidateStudentsData does, with the teacher's ID, number and name bound.
bool ODBCConnection::Worker::ValidateTeachersData(const TeacherDataList& teachers) {
  if (SkipsValidation()) return true;
  PreparedLookups lookups(Database());
  if (!lookups.Usable()) return false;
  const qint64 count = teachers.CountTeacherDatas();
  for (qint64 n = 1; n <= count; ++n) {
    if (RetrievalCancelled()) return false;
    const auto teacher = teachers.TeacherData(n);
    if (!ReadsBack(teacher->ID())) return false;
    QSqlQuery* query = lookups.Get(
        SQLStatements::TeacherValidation(teacher->TeacherNumber().isEmpty(), teacher->LastFirst().isEmpty()));
    if (!query) return false;
    query->bindValue(0, teacher->ID());
    query->bindValue(1, TextValue(teacher->TeacherNumber()));
    query->bindValue(2, TextValue(teacher->LastFirst()));
    if (!ExecuteFirstRow(*query)) return false;
    // LastFirst needs no comparison here, because the bound condition already had to match it for
    // a row to come back.
    const bool same = SafeStringValue(query->value(0)) == teacher->ID_String() &&
                      Text::Equals(SafeStringValue(query->value(1)), teacher->TeacherNumber());
    query->finish();
    if (!same) return false;
    if (n % 25 == 0) ProcessAsyncRetrieval_Progress(ValidationProgress(n, count));
  }
  return true;
}

bool ODBCConnection::Worker::ValidateSectionsData(const SectionDataSet& sections, const QString& sectionsTable,
                                                  const QString& coursesTable) {
  if (SkipsValidation()) return true;
  // Both names are written into the statement text, which would be broken SQL with either of them
  // blank.
  if (Text::IsBlank(sectionsTable) || Text::IsBlank(coursesTable)) return false;
  PreparedLookups lookups(Database());
  if (!lookups.Usable()) return false;
  const SQLStatements::SectionTables tables{sectionsTable, coursesTable};
  const qint64 count = sections.CountSections();
  for (qint64 n = 1; n <= count; ++n) {
    if (RetrievalCancelled()) return false;
    const auto section = sections.GetSection(n);
    // A section whose course is missing has an empty course name, and the joined column is then
    // NULL. The flag adds the IS NULL alternative that lets such a section be found.
    QSqlQuery* query = lookups.Get(SQLStatements::SectionValidation(tables, section->CourseName().isEmpty()));
    if (!query) return false;
    query->bindValue(0, TextValue(section->SectionNumber()));
    query->bindValue(1, TextValue(section->CourseNumber()));
    query->bindValue(2, TextValue(section->CourseName()));
    if (!ExecuteFirstRow(*query)) return false;
    const bool same = Text::Equals(SafeStringValue(query->value(0)), section->SectionNumber()) &&
                      Text::Equals(SafeStringValue(query->value(1)), section->CourseNumber());
    query->finish();
    if (!same) return false;
    if (n % 25 == 0) ProcessAsyncRetrieval_Progress(ValidationProgress(n, count));
  }
  return true;
}

}  // namespace zelk_PS
