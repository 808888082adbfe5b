#pragma once
// Documents built in code and saved for the command-line tests: a school
// with grade pages, section boxes, groups and students whose fields are
// given in order (a document keeps its fields in the order they were set).

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

class qvlCanvas;
class qvlDocument;
class qvlGroupObject;
class qvlSectionObject;
class qvlStudentObject;
namespace zelk_PS {
class SectionData;
}

namespace CliFixture {

struct StudentSpec {
  qint64 id = 0;
  QString last;
  QString first = QStringLiteral("Kim");
  // Set after the two names, in this order.
  QList<std::pair<QString, QString>> fields = {};
  int gender = 1;
  QString grade = QStringLiteral("7");
  qint64 x = 600, y = 600;
  QString house = {}, team = {};
};
std::shared_ptr<qvlStudentObject> Student(const StudentSpec& spec);

// A record of the grade with a maximum enrollment; nothing else is set.
std::shared_ptr<zelk_PS::SectionData> Record(const QString& course, const QString& number,
                                             const QString& max = QStringLiteral("25"),
                                             const QString& grade = QStringLiteral("7"));

class SchoolFile {
 public:
  // One page a grade label (its name and its grades alike). An empty school
  // name or field list leaves the new document's own.
  explicit SchoolFile(const QStringList& studentFields = {}, const QString& schoolName = QStringLiteral("Lakeside"),
                      const QStringList& pages = {QStringLiteral("7")});
  ~SchoolFile();
  SchoolFile(const SchoolFile&) = delete;
  SchoolFile& operator=(const SchoolFile&) = delete;

  qvlDocument& Document() const { return *m_document; }
  qvlCanvas& Canvas() const { return *m_canvas; }

  // A box for record at (x, y) on the current page, without notifying.
  std::shared_ptr<qvlSectionObject> AddBox(std::shared_ptr<zelk_PS::SectionData> record, qint64 x, qint64 y,
                                           bool expanded = true);
  void AddLoose(std::shared_ptr<qvlStudentObject> student);
  void AddGroup(std::shared_ptr<qvlGroupObject> group, qint64 page = 1);
  bool Save(const QString& path) const;

 private:
  std::unique_ptr<qvlDocument> m_document;
  qvlCanvas* m_canvas = nullptr;
};

}  // namespace CliFixture
