/*
 * Places students into sections by match name, free slots and field balance, by name order, or by
 * home room. The constructor already does half the work: it orders the sections, shuffles or sorts
 * the students into a queue and counts capacity per match name. DoFill then takes students from
 * the back of that queue one at a time and either adds each to a section or moves it to the
 * leftovers. HasSpaceForStudents works only from the counts taken at construction, so a fill does
 * not change its answer. The rule callback allow has to be set between construction and DoFill to
 * have an effect.
 */
#pragma once
// A plain, obviously-correct form of the placement rules of docs/placement.md,
// kept only in the tests: every step is written the slow way, with ordered
// lists, insertions and rescans, and every question is asked of the document
// objects themselves. The optimised SectionFiller must give the same result
// for any input and seed.
//
// The one choice both must share, beyond those rules, is the shuffle:
// Fisher-Yates from the end, j = random(i + 1) for i = n-1 down to 1.

#include "Dictionary.h"
#include "TextUtil.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace FillerTest {

// Shares the caller's section objects and adds students straight into them. A second filler over
// the same objects would start from the filled state, so a comparison needs its own identical set.
class ReferenceFiller {
 public:
  using SectionP = std::shared_ptr<qvlSectionObject>;
  using StudentP = std::shared_ptr<qvlStudentObject>;

  ReferenceFiller(qint64 fillType, qint64 matchType, const std::vector<SectionP>& sections,
                  const std::vector<StudentP>& students, bool nextYear, std::function<quint32(quint32)> random)
      : pFillType(fillType), pMatchType(matchType), pSchedulingForNextYear(nextYear), m_random(std::move(random)) {
    // Setting up sections.
    pSections.clear();
    // Type 1 keeps the sections in the order given, because that is the order they are filled in;
    // the other types sort them. Nulls are dropped either way, and a repeated section keeps both
    // entries.
    for (const auto& s : sections) {
      if (pFillType == 1) {
        if (s) pSections.push_back(s);
      } else {
        AddSectionSorted(s);
      }
    }
    // Setting up students.
    for (const auto& s : students)
      if (s) pOriginalStudents.push_back(s);
    // The random source is used up here, not in DoFill, and only when the type is not 1. It must
    // be callable by now if there are two or more students.
    if (pFillType == 1)
      SortStudentsAlphabetical();
    else
      RandomizeAndSortStudents();
    BuildSectionSlotCounts();
    BuildStudentCounts();
  }

  // Runs once per object: the first call returns 0, a later one returns 1 and changes nothing.
  // Types other than 1 and 2 take the random path.
  qint64 DoFill(const QStringList& fields, qint64 overFill, const QString& homeRoomField) {
    if (pFillRan) return 1;
    pLeftoverStudents.clear();
    if (pFillType == 2) {
      PlaceStudentsForHomeRoom(homeRoomField);
      pFillRan = true;
      return 0;
    }
    if (pFillType == 1)
      PlaceStudentsForAlpha();
    else
      PlaceStudentsForRandom(0, fields);
    // The second pass retries only the students left over by the first. It ignores free slots but
    // still applies the match names and allow.
    if (overFill == 1 && pFillType != 1) {
      ResetLeftoverStudentsForOverFillPlacementPass();
      PlaceStudentsForRandom(1, fields);
    }
    pFillRan = true;
    return 0;
  }

  // Works on copies, spending slots from the closest match outwards: same name, then house only or
  // team only, then blank sections. With 5 students of Red/A, 3 slots in Red/A and 4 in Red with
  // no team, the first step leaves 2 students and the second leaves none, so the answer is true.
  // The callback allow is not asked.
  bool HasSpaceForStudents() const {
    Dictionary<qint64> S = pSectionSlotCounts;
    Dictionary<qint64> N = pStudentCounts;
    const QString B = GetBlankMatchName();
    const QStringList keys = N.Keys();
    for (const QString& k : keys) {
      if (Text::Equals(k, B)) continue;
      if (S.HasKey(k)) AdjustCountsForMatch(k, k, &S, &N);
      if (N.Value(k) > 0) {
        for (qint64 i = 1; i <= AlternateMatchKeyCount(); ++i) {
          const QString a = GetAlternateMatchKey(k, i);
          if (S.HasKey(a)) AdjustCountsForMatch(k, a, &S, &N);
          if (N.Value(k) < 1) break;
        }
      }
      if (N.Value(k) > 0 && S.HasKey(B)) AdjustCountsForMatch(k, B, &S, &N);
    }
    // Students with a blank name fit any section, so they come last and use what remains; served
    // earlier, they could take slots that named students need.
    if (N.HasKey(B)) {
      for (const QString& s : S.Keys()) {
        if (N.Value(B) < 1) break;
        AdjustCountsForMatch(B, s, &S, &N);
      }
    }
    qint64 sum = 0;
    for (const auto& e : N) sum += e.value;
    return sum < 1;
  }

  // Whether the placement rules let a student into a section; empty: no
  // rules. Asked of every candidate, with the sections as they are then.
  std::function<bool(const qvlStudentObject*, const qvlSectionObject*)> allow;

  qint64 pFillType;
  qint64 pMatchType;
  bool pSchedulingForNextYear;
  std::vector<SectionP> pSections;
  std::vector<StudentP> pOriginalStudents;
  // The next student to place is at the back, so both sorts build the queue in reverse of the
  // placing order.
  std::vector<StudentP> pSortedStudents;
  std::vector<StudentP> pLeftoverStudents;
  // Counts only students placed by this filler, not those already in the sections.
  qint64 pAssignedStudents = 0;
  Dictionary<qint64> pSectionSlotCounts;
  Dictionary<qint64> pStudentCounts;
  bool pFillRan = false;

 private:
  // --- match names
  QString GetMatchName(const qvlSectionObject* s) const {
    if (!s) return {};
    return MatchName(Text::Trim(s->GetHouseName()), Text::Trim(s->GetTeamName()));
  }
  QString GetMatchName(const qvlStudentObject* s) const {
    if (!s) return {};
    return MatchName(Text::Trim(s->GetSchedulingHouseName()), Text::Trim(s->GetSchedulingTeamName()));
  }
  // For type 3 the house and team are joined by a tab, so a blank name is a lone tab and not an
  // empty text. Type 0 and unknown types give every object the same empty name.
  QString MatchName(const QString& house, const QString& team) const {
    if (pMatchType == 1) return house;
    if (pMatchType == 2) return team;
    if (pMatchType == 3) return house + QStringLiteral("\t") + team;
    return {};
  }
  QString GetBlankMatchName() const { return pMatchType == 3 ? QStringLiteral("\t") : QString(); }
  qint64 AlternateMatchKeyCount() const { return pMatchType == 3 ? 2 : 0; }
  // For Red/A the first alternate keeps the house with a blank team and the second keeps the team
  // with a blank house. A name that does not split into exactly two parts has no alternate.
  QString GetAlternateMatchKey(const QString& name, qint64 i) const {
    if (pMatchType != 3) return {};
    const QStringList fields = name.split(QStringLiteral("\t"));
    if (fields.size() != 2) return {};
    if (i == 1) return fields[0] + QStringLiteral("\t");
    if (i == 2) return QStringLiteral("\t") + fields[1];
    return {};
  }
  // Gives 2 for a name with house and team, 1 when one of them is blank and 0 when both are.
  static qint64 CountMatchNamesNonBlank(const QString& name) {
    const QStringList fields = name.split(QStringLiteral("\t"));
    if (fields.isEmpty()) return name.isEmpty() ? 0 : 1;
    qint64 n = 0;
    for (const QString& f : fields)
      if (!f.isEmpty()) ++n;
    return n;
  }
  // A blank house or team acts as a wildcard on either side. Student Red/A matches a section with
  // Red and no team, and the reverse holds too, but Red/A never matches Red/B, because two
  // alternates are not compared with each other.
  bool StudentMatchesSection(const qvlStudentObject* student, const qvlSectionObject* section) const {
    if (!student || !section) return false;
    if (pMatchType == 0) return true;
    const QString S = GetMatchName(student), C = GetMatchName(section), B = GetBlankMatchName();
    if (Text::Equals(S, C)) return true;
    if (Text::Equals(S, B) || Text::Equals(C, B)) return true;
    for (qint64 i = 1; i <= AlternateMatchKeyCount(); ++i) {
      if (Text::Equals(GetAlternateMatchKey(S, i), C)) return true;
      if (Text::Equals(S, GetAlternateMatchKey(C, i))) return true;
    }
    return false;
  }

  // --- section order
  void AddSectionSorted(const SectionP& section) {
    if (!section) return;
    // Sections without free slots go to the end; open ones stand before them, fewest students
    // first. The strict comparison below puts a section after others of equal count, so equal
    // sections take turns.
    if (section->CountAvailableSlots() == 0) {
      pSections.push_back(section);
      return;
    }
    for (size_t i = 0; i < pSections.size(); ++i) {
      if (pSections[i]->CountAvailableSlots() == 0 ||
          pSections[i]->CountContainedObjects() > section->CountContainedObjects()) {
        pSections.insert(pSections.begin() + qsizetype(i), section);
        return;
      }
    }
    pSections.push_back(section);
  }

  // --- queues
  void RandomizeAndSortStudents() {
    pSortedStudents.clear();
    // Each draw must return a value below i, as it is used as an index. For n students there are
    // n-1 draws, with bounds n down to 2.
    for (size_t i = pOriginalStudents.size(); i > 1; --i) {
      const size_t j = m_random(quint32(i));
      std::swap(pOriginalStudents[i - 1], pOriginalStudents[j]);
    }
    for (const auto& s : pOriginalStudents) {
      const qint64 mine = CountMatchNamesNonBlank(GetMatchName(s.get()));
      bool inserted = false;
      for (size_t i = 0; i < pSortedStudents.size(); ++i) {
        // Keeps the names with the most parts in front, so students with the fewest are placed
        // first. Inserting before equals preserves the shuffled order when taken from the back:
        // counts a=1, b=2, c=1 give the queue b, c, a and the placing order a, c, b.
        if (CountMatchNamesNonBlank(GetMatchName(pSortedStudents[i].get())) <= mine) {
          pSortedStudents.insert(pSortedStudents.begin() + qsizetype(i), s);
          inserted = true;
          break;
        }
      }
      if (!inserted) pSortedStudents.push_back(s);
    }
  }
  // In code order the brace comes after the letters while the comma comes before them, which
  // affects how Smith ranks against Smithson.
  static QString AlphaKey(const qvlStudentObject* s) {
    return s->GetFullName().replace(QStringLiteral(","), QStringLiteral("{"));
  }
  void SortStudentsAlphabetical() {
    pSortedStudents.clear();
    for (const auto& s : pOriginalStudents) {
      const QString mine = AlphaKey(s.get());
      bool inserted = false;
      for (size_t i = 0; i < pSortedStudents.size(); ++i) {
        // Gives descending order, so the lowest key is at the back and goes first. Equal keys are
        // not less, so of two students with the same name the one given later is placed first.
        if (Text::Less(AlphaKey(pSortedStudents[i].get()), mine)) {
          pSortedStudents.insert(pSortedStudents.begin() + qsizetype(i), s);
          inserted = true;
          break;
        }
      }
      if (!inserted) pSortedStudents.push_back(s);
    }
  }

  // --- placing
  std::vector<SectionP> GetMatchingSectionsWithSpace(int pass, const StudentP& student) const {
    std::vector<SectionP> out;
    for (const auto& s : pSections)
      if ((pass == 1 || s->CountAvailableSlots() > 0) && StudentMatchesSection(student.get(), s.get()) &&
          (!allow || allow(student.get(), s.get())))
        out.push_back(s);
    return out;
  }
  // Narrows the candidates field by field to the sections holding the fewest students with this
  // student's value. Counts 3, 1, 1 drop the first section, and the next field decides between the
  // other two. A remaining tie goes to the earliest in section order. The list is taken by value,
  // so the erasing does not touch the caller's.
  SectionP GetBestBalancedSection(const QStringList& fields, std::vector<SectionP> candidates,
                                  const StudentP& student) const {
    if (candidates.empty()) return nullptr;
    if (candidates.size() == 1) return candidates[0];
    for (const QString& field : fields) {
      if (Text::Trim(field).isEmpty()) continue;
      const QString value = student->GetField(field, pSchedulingForNextYear);
      std::vector<quint32> counts;
      for (const auto& c : candidates)
        counts.push_back(c->CountContainedObjectsWithFieldValue(field, value, pSchedulingForNextYear));
      quint32 m = counts[0];
      for (quint32 c : counts) m = std::min(m, c);
      // Goes backwards and erases from both lists together, so the indexes still to be visited
      // stay valid and each count stays with its section.
      for (qsizetype i = qsizetype(candidates.size()) - 1; i >= 0; --i) {
        if (counts[size_t(i)] > m && candidates.size() > 1) {
          candidates.erase(candidates.begin() + i);
          counts.erase(counts.begin() + i);
        }
      }
    }
    return candidates[0];
  }
  void PlaceStudentsForRandom(int pass, const QStringList& fields) {
    while (!pSortedStudents.empty()) {
      const StudentP student = pSortedStudents.back();
      pSortedStudents.pop_back();
      const auto candidates = GetMatchingSectionsWithSpace(pass, student);
      if (candidates.empty()) {
        pLeftoverStudents.push_back(student);
        continue;
      }
      const SectionP section = GetBestBalancedSection(fields, candidates, student);
      const auto at = std::find(pSections.begin(), pSections.end(), section);
      if (section && (section->CountAvailableSlots() > 0 || pass == 1) && at != pSections.end()) {
        section->AddObject(student);
        ++pAssignedStudents;
        // The section's student count has just grown, so it is taken out and sorted in again;
        // otherwise the next student would see a stale order. Two empty sections s1, s2 become s2,
        // s1 after a student goes into s1.
        pSections.erase(at);
        AddSectionSorted(section);
      } else {
        pLeftoverStudents.push_back(student);
      }
    }
  }
  void PlaceStudentsForAlpha() {
    while (!pSortedStudents.empty()) {
      const StudentP student = pSortedStudents.back();
      pSortedStudents.pop_back();
      const auto candidates = GetMatchingSectionsWithSpace(0, student);
      // Sections are not reordered here, so the first one that matches is filled up before a later
      // one gets anybody.
      if (!candidates.empty() && candidates[0]->CountAvailableSlots() > 0) {
        candidates[0]->AddObject(student);
        ++pAssignedStudents;
      } else {
        pLeftoverStudents.push_back(student);
      }
    }
  }
  void PlaceStudentsForHomeRoom(const QString& field) {
    while (!pSortedStudents.empty()) {
      const StudentP student = pSortedStudents.back();
      pSortedStudents.pop_back();
      const QString value = Text::Trim(student->GetField(field, pSchedulingForNextYear));
      if (value.isEmpty()) {
        pLeftoverStudents.push_back(student);
        continue;
      }
      SectionP room;
      // The first section with this room decides, whatever its match name or free slots. If allow
      // refuses it, the student is left over, even when another section has the same room.
      for (const auto& s : pSections)
        if (Text::Equals(Text::Trim(s->GetRoom()), value)) {
          room = s;
          break;
        }
      if (room && (!allow || allow(student.get(), room.get()))) {
        room->AddObject(student);
        ++pAssignedStudents;
      } else {
        pLeftoverStudents.push_back(student);
      }
    }
  }
  void ResetLeftoverStudentsForOverFillPlacementPass() {
    // Moving from back to front keeps the order: leftovers x, y, z become the queue x, y, z. As
    // placing takes from the back, z is retried first.
    while (!pLeftoverStudents.empty()) {
      pSortedStudents.insert(pSortedStudents.begin(), pLeftoverStudents.back());
      pLeftoverStudents.pop_back();
    }
  }

  // --- capacity counts
  void BuildSectionSlotCounts() {
    pSectionSlotCounts = Dictionary<qint64>();
    for (const auto& s : pSections) {
      if (!s) continue;
      // The fraction is cut off, so 3.7 counts as 3, and a maximum of 0 means no limit. Capped at
      // 9999999, the sum for a name stays unlimited when further sections are added, which
      // AdjustCountsForMatch relies on.
      qint64 capacity = qint64(Text::ToDouble(s->GetMaxEnrollment()));
      if (capacity == 0) capacity = 9999999;
      const QString name = GetMatchName(s.get());
      qint64 sum = pSectionSlotCounts.Value(name) + capacity;
      if (sum > 9999999) sum = 9999999;
      pSectionSlotCounts.Set(name, sum);
    }
  }
  void BuildStudentCounts() {
    pStudentCounts = Dictionary<qint64>();
    for (const auto& s : pOriginalStudents) {
      if (!s) continue;
      const QString name = GetMatchName(s.get());
      pStudentCounts.Set(name, pStudentCounts.Value(name) + 1);
    }
  }
  static void AdjustCountsForMatch(const QString& studentKey, const QString& slotKey, Dictionary<qint64>* slots,
                                   Dictionary<qint64>* students) {
    if (!slots || !students) return;
    const qint64 need = students->Value(studentKey);
    const qint64 have = slots->Value(slotKey);
    // An unlimited entry covers any need and is not reduced. Otherwise the smaller number is taken
    // off both: need 5 and have 3 leave 2 students and 0 slots.
    if (have == 9999999) {
      students->Set(studentKey, 0);
    } else if (have >= need) {
      slots->Set(slotKey, have - need);
      students->Set(studentKey, 0);
    } else {
      students->Set(studentKey, need - have);
      slots->Set(slotKey, 0);
    }
  }

  std::function<quint32(quint32)> m_random;
};

}  // namespace FillerTest
