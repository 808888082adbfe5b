#pragma once
// House and team counts of one page: per house (or team) the sections, the
// section space and the students (selected, in sections, in all). The match
// names and the capacity arithmetic are the section filler's own, so what
// these counts promise is what auto-distribute can place.

#include "Dictionary.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class qvlCanvas;
class qvlDocument;
class qvlSectionObject;
class qvlStudentObject;
namespace zelk_PS {
class HouseDataList;
class TeamDataList;
}  // namespace zelk_PS

namespace qvlReports {

// 1 house, 2 team, 3 house + tab + team: the filler's match types.
enum eCountType : qint64 { kCountByHouse = 1, kCountByTeam = 2, kCountByHouseAndTeam = 3 };

// The section space that stands for "unlimited".
constexpr qint64 kUnlimitedSpace = 9999999;
// The prefix of a house or team name the document does not know.
QString BadNamePrefix();  // "~BAD: "

QString GetSectionMatchNameForType(qint64 type, const qvlSectionObject* section);
QString GetStudentMatchNameForType(qint64 type, const qvlStudentObject* student);

// Keeps an empty name and a name the document's house list (type 1) or team
// list (type 2) holds; any other becomes "~BAD: " + name. Type 3 checks both
// parts of house + tab + team; a text without exactly two parts is bad as a
// whole. Remembers its answers, so a page's thousands of students cost one
// look-up per distinct name.
class MatchNameValidator {
 public:
  MatchNameValidator(std::shared_ptr<const zelk_PS::HouseDataList> houses,
                     std::shared_ptr<const zelk_PS::TeamDataList> teams);
  explicit MatchNameValidator(const qvlDocument& document);
  QString Validate(qint64 type, const QString& name) const;

 private:
  QString ValidatePart(qint64 type, const QString& name) const;
  std::shared_ptr<const zelk_PS::HouseDataList> m_houses;
  std::shared_ptr<const zelk_PS::TeamDataList> m_teams;
  mutable QHash<QString, QString> m_known[4];  // by exact spelling
};

using CountsDictionary = Dictionary<qint64>;

// Sections of page per validated match name, in layer order of first
// appearance.
CountsDictionary BuildSectionCountsDictionary(const qvlCanvas& canvas, qint64 page, qint64 type,
                                              const MatchNameValidator& validator);
// Section space per validated match name: each section's maximum enrollment
// as the section filler's capacity counts read it (0 or no number:
// unlimited), summed and held at kUnlimitedSpace.
CountsDictionary BuildSectionSlotCountsDictionary(const qvlCanvas& canvas, qint64 page, qint64 type,
                                                  const MatchNameValidator& validator);
// Students of page per validated match name (qvlCanvas::GetStudents).
CountsDictionary BuildStudentCountsDictionary(qvlCanvas& canvas, qint64 page, qint64 type, bool selectedOnly,
                                              bool inSectionsOnly, const MatchNameValidator& validator);

// The counts table as the counts window shows it.
struct CountsTable {
  QString title;                  // "House Counts" / "Team Counts"
  QStringList headings;           // six
  std::vector<QStringList> rows;  // six columns each; empty text where a count is missing
  // The first row whose first column is name, letter case aside; -1 when
  // none.
  qsizetype FindRowWithName(const QString& name) const;
  // The headings and rows as tab-separated lines, each ended by "\n".
  QString ToTSV() const;
};

CountsTable BuildCountsTable(qint64 type, const CountsDictionary& sectionCounts, const CountsDictionary& sectionSpace,
                             const CountsDictionary& selectedStudents, const CountsDictionary& inSectionStudents,
                             const CountsDictionary& totalStudents);

// All five dictionaries of page for document, into a table.
CountsTable BuildCountsTable(const qvlDocument& document, qint64 page, qint64 type);

}  // namespace qvlReports
