/*
 * Finds reasons why a fill cannot place everyone and words them for the user. The first
 * qvlExplainFill compares seats with students, in total and then per house or team. The second
 * starts from that list and adds what the page's hard rules make impossible: keep-together sets
 * too big for a section, pairs both joined and separated, and sections with too many pins. Both
 * only read the students, sections and canvas, and an empty list means that none of these checks
 * found a problem, not that a fill must succeed.
 */
#include "qvlFillExplanation.h"

#include "SectionFiller.h"
#include "TextUtil.h"
#include "qvlCanvas.h"
#include "qvlRuleEvaluator.h"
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
  // A blank name adds no part, even when its match is asked for. A student with neither gives an
  // empty text, which the caller takes as no need to check.
  if ((matchType == SectionFiller::kMatchHouse || matchType == SectionFiller::kMatchHouseAndTeam) && !house.isEmpty())
    parts << QStringLiteral("house %1").arg(house);
  if ((matchType == SectionFiller::kMatchTeam || matchType == SectionFiller::kMatchHouseAndTeam) && !team.isEmpty())
    parts << QStringLiteral("team %1").arg(team);
  return parts.join(QStringLiteral(" and "));
}

// "Ana Diaz" from "Diaz, Ana".
QString Name(const qvlStudentObject& student) {
  const QString full = student.GetFullName();
  // Without a comma the name is kept as it stands. The outer trim removes the joining space when
  // one side is empty, so "Diaz," gives "Diaz".
  const qsizetype comma = full.indexOf(QLatin1Char(','));
  if (comma < 0) return full.trimmed();
  return (full.mid(comma + 1).trimmed() + QLatin1Char(' ') + full.left(comma).trimmed()).trimmed();
}

QString Students(qint64 n) { return n == 1 ? QStringLiteral("1 student") : QStringLiteral("%1 students").arg(n); }
QString Seats(qint64 n) { return n == 1 ? QStringLiteral("1 free seat") : QStringLiteral("%1 free seats").arg(n); }

}  // namespace

std::vector<qvlFillProblem> qvlExplainFill(const std::vector<std::shared_ptr<qvlStudentObject>>& students,
                                           const std::vector<std::shared_ptr<qvlSectionObject>>& sections,
                                           qint64 matchType) {
  std::vector<qvlFillProblem> problems;
  std::vector<const qvlSectionObject*> boxes;
  // A section passed twice must not have its free seats added twice.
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
    // -1 stands for no limit. One such section is enough to skip the check of the total below.
    const qint64 f = limited ? qint64(box->CountAvailableSlots()) : -1;
    freeOf.push_back(f);
    if (limited)
      free += f;
    else
      unlimited = true;
  }
  // With 25 students and sections of 10 and 12 free seats, 25 is more than 22 and the shortage is
  // reported; exactly 22 students would pass.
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
    // Case is folded so that "Red" and "red" fall in one class. The hash holds only positions in
    // classes, so the messages come in the order the names first appear, not in hash order.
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
      // The first student stands in for the whole class, as all its members share one match name.
      if (!SectionFiller::StudentMatchesSection(matchType, c.first, boxes[s])) continue;
      if (freeOf[s] < 0)
        open = true;
      else
        room += freeOf[s];
    }
    // Each class is checked on its own, and one unlimited section settles it. Twelve students for
    // sections with 5 and 4 free seats are reported, since 12 is more than 9.
    if (open || qint64(c.ids.size()) <= room) continue;
    // Drops the first word, so "house Red" becomes "Red" and the text reads "the Red sections". A
    // need for house and team together would read badly there, so the message says "matching"
    // instead. Up to 20 ids are passed on; a larger class gets an empty list.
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

std::vector<qvlFillProblem> qvlExplainFill(const qvlCanvas& canvas, qint64 page,
                                           const std::vector<std::shared_ptr<qvlStudentObject>>& students,
                                           const std::vector<std::shared_ptr<qvlSectionObject>>& sections,
                                           qint64 matchType) {
  auto problems = qvlExplainFill(students, sections, matchType);
  // Checked before the page model is built, so that a page without rules costs no more than the
  // seat checks.
  if (canvas.PlacementRules().IsEmpty()) return problems;
  const qvlRulePageModel model(canvas, page, students);
  const auto& evaluator = model.Evaluator();
  if (!evaluator.HasHardRules()) return problems;
  const auto& all = model.Students();
  const int n = int(all.size());
  // Indexed by the page model, whose students can include ones not being placed; the flags tell
  // them apart.
  std::vector<char> placing(static_cast<size_t>(n), 0);
  for (const auto& student : students)
    if (const int i = model.StudentIndex(student.get()); i >= 0) placing[size_t(i)] = 1;

  // Keep-together sets joined where they share a student (union by rule).
  std::vector<int> unit(static_cast<size_t>(n));
  // Each student starts as the root of its own set. Rules for {1, 2} and {2, 3} first point 2 at
  // 1, then 3 at the root of 2, which is 1, so all three end in one set.
  for (int i = 0; i < n; ++i) unit[size_t(i)] = i;
  // Follows the links to the student that points at itself, pointing each one passed at its
  // grandparent. In a chain 5 to 4 to 3, looking up 5 links it straight to 3, which keeps later
  // lookups short.
  const auto root = [&unit](int i) {
    while (unit[size_t(i)] != i) i = unit[size_t(i)] = unit[size_t(unit[size_t(i)])];
    return i;
  };
  for (const auto& rule : evaluator.Rules())
    if (rule.kind == qvlPlacementRule::kTogether)
      for (size_t k = 1; k < rule.students.size(); ++k) unit[size_t(root(rule.students[k]))] = root(rule.students[0]);

  // Sets to place that no section has room for.
  qint64 mostFree = 0;
  bool unlimited = false;
  for (const auto& section : sections) {
    if (!section) continue;
    if (!section->MaxEnrollmentIsValid())
      unlimited = true;
    else
      mostFree = std::max<qint64>(mostFree, section->CountAvailableSlots());
  }
  std::vector<std::vector<int>> members(static_cast<size_t>(n));
  // Only students being placed are gathered, so a set member who is not among them takes no seat
  // in this count.
  for (int i = 0; i < n; ++i)
    if (placing[size_t(i)]) members[size_t(root(i))].push_back(i);
  if (!unlimited)
    for (int r = 0; r < n; ++r) {
      const auto& set = members[size_t(r)];
      // A set of 4 is reported when the freest section has 3 seats. Smaller sets than two are left
      // out, which also makes the two names read below certain to exist.
      if (set.size() < 2 || qint64(set.size()) <= mostFree) continue;
      QString names = Name(*all[size_t(set[0])]) + QStringLiteral(", ") + Name(*all[size_t(set[1])]);
      if (set.size() > 2) names += QStringLiteral(", %1 more").arg(set.size() - 2);
      qvlFillProblem p{QStringLiteral("together"),
                       QStringLiteral("Keep together (%1): %2, no section has %3 free seats.")
                           .arg(names, Students(qint64(set.size())))
                           .arg(set.size()),
                       {}};
      for (const int i : set) p.ids.push_back(all[size_t(i)]->GetStudentID());
      problems.push_back(std::move(p));
    }

  // Two students of one keep-together set that a keep-apart rule separates.
  for (const auto& rule : evaluator.Rules()) {
    if (rule.kind != qvlPlacementRule::kApart) continue;
    // Holds the first student met from each set within this rule. Later members of the same set
    // are paired with that first one: if 4, 7 and 9 share a set, 4 with 7 and 4 with 9 are
    // reported, but not 7 with 9.
    std::vector<std::pair<int, int>> seen;  // (set, student)
    for (const int i : rule.students) {
      // Comparing roots also finds conflicts that come from several rules, such as 1 kept with 2,
      // 2 kept with 3, and 1 kept apart from 3.
      const int r = root(i);
      const auto it = std::find_if(seen.begin(), seen.end(), [r](const auto& e) { return e.first == r; });
      if (it == seen.end()) {
        seen.emplace_back(r, i);
        continue;
      }
      problems.push_back({QStringLiteral("conflict"),
                          QStringLiteral("%1 and %2 must be kept apart and kept together.")
                              .arg(Name(*all[size_t(it->second)]), Name(*all[size_t(i)])),
                          {all[size_t(it->second)]->GetStudentID(), all[size_t(i)]->GetStudentID()}});
    }
  }

  // Sections with more pinned students than seats.
  const auto& pageSections = model.Sections();
  // Counts the pins of all students in the page model, not only those being placed, and so
  // compares them with all seats of a section rather than the free ones. Five pins on four seats
  // are reported, four are not.
  std::vector<std::vector<qint64>> pinned(pageSections.size());
  for (int i = 0; i < n; ++i)
    if (const int s = evaluator.PinnedSection(i); s >= 0) pinned[size_t(s)].push_back(all[size_t(i)]->GetStudentID());
  for (size_t s = 0; s < pageSections.size(); ++s) {
    const auto& box = *pageSections[s];
    if (pinned[s].empty() || !box.MaxEnrollmentIsValid() || qint64(pinned[s].size()) <= qint64(box.CountAllSlots()))
      continue;
    problems.push_back({QStringLiteral("pins"),
                        QStringLiteral("Pinned to %1: %2, %3 seats.")
                            .arg(qvlRulePageModel::SectionName(box), Students(qint64(pinned[s].size())))
                            .arg(box.CountAllSlots()),
                        pinned[s]});
  }
  return problems;
}
