#include "qvlFillExplanation.h"

#include "SectionFiller.h"
#include "TextUtil.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"

#include <QHash>

#include <unordered_set>

namespace {

// "house Red", "team A", "house Red and team A" for a student's match name.
QString Need(qint64 matchType, const qvlStudentObject& student) {
  const QString house = Text::Trim(student.GetSchedulingHouseName());
  const QString team = Text::Trim(student.GetSchedulingTeamName());
  QStringList parts;
  if ((matchType == SectionFiller::kMatchHouse || matchType == SectionFiller::kMatchHouseAndTeam) && !house.isEmpty())
    parts << QStringLiteral("house %1").arg(house);
  if ((matchType == SectionFiller::kMatchTeam || matchType == SectionFiller::kMatchHouseAndTeam) && !team.isEmpty())
    parts << QStringLiteral("team %1").arg(team);
  return parts.join(QStringLiteral(" and "));
}

QString Students(qint64 n) { return n == 1 ? QStringLiteral("1 student") : QStringLiteral("%1 students").arg(n); }
QString Seats(qint64 n) { return n == 1 ? QStringLiteral("1 free seat") : QStringLiteral("%1 free seats").arg(n); }

}  // namespace

std::vector<qvlFillProblem> qvlExplainFill(const std::vector<std::shared_ptr<qvlStudentObject>>& students,
                                           const std::vector<std::shared_ptr<qvlSectionObject>>& sections,
                                           qint64 matchType) {
  std::vector<qvlFillProblem> problems;
  std::vector<const qvlSectionObject*> boxes;
  std::unordered_set<const qvlSectionObject*> seen;
  for (const auto& section : sections)
    if (section && seen.insert(section.get()).second) boxes.push_back(section.get());
  std::vector<const qvlStudentObject*> placing;
  for (const auto& student : students)
    if (student) placing.push_back(student.get());

  // Free seats: a section without a valid maximum has room for anyone.
  qint64 free = 0;
  bool unlimited = false;
  std::vector<qint64> freeOf;
  freeOf.reserve(boxes.size());
  for (const auto* box : boxes) {
    const bool limited = box->MaxEnrollmentIsValid();
    const qint64 f = limited ? qint64(box->CountAvailableSlots()) : -1;
    freeOf.push_back(f);
    if (limited)
      free += f;
    else
      unlimited = true;
  }
  if (!unlimited && qint64(placing.size()) > free)
    problems.push_back(
        {QStringLiteral("seats"),
         QStringLiteral("%1 to place; the sections have %2.").arg(Students(qint64(placing.size())), Seats(free)),
         {}});
  if (matchType == SectionFiller::kMatchNone) return problems;

  // Per student match name: the students who need it and the free seats of
  // the sections they fit. The sections are scanned once per distinct name.
  struct Class {
    const qvlStudentObject* first = nullptr;
    std::vector<qint64> ids;
  };
  QHash<QString, int> index;
  std::vector<Class> classes;
  for (const auto* student : placing) {
    const QString name = SectionFiller::GetMatchName(matchType, student).toCaseFolded();
    auto it = index.constFind(name);
    if (it == index.cend()) {
      it = index.insert(name, int(classes.size()));
      classes.push_back({student, {}});
    }
    classes[size_t(*it)].ids.push_back(student->GetStudentID());
  }
  for (const auto& c : classes) {
    const QString need = Need(matchType, *c.first);
    if (need.isEmpty()) continue;
    qint64 room = 0;
    bool open = false;
    for (size_t s = 0; s < boxes.size(); ++s) {
      if (!SectionFiller::StudentMatchesSection(matchType, c.first, boxes[s])) continue;
      if (freeOf[s] < 0)
        open = true;
      else
        room += freeOf[s];
    }
    if (open || qint64(c.ids.size()) <= room) continue;
    const QString where = room == 0 && need.isEmpty() ? QString() : need.section(QLatin1Char(' '), 1);
    problems.push_back(
        {QStringLiteral("seats"),
         QStringLiteral("%1 need %2; the %3 sections have %4.")
             .arg(Students(qint64(c.ids.size())), need,
                  need.contains(QLatin1String(" and ")) ? QStringLiteral("matching") : where, Seats(room)),
         c.ids.size() <= 20 ? c.ids : std::vector<qint64>{}});
  }
  return problems;
}
