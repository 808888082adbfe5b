#include "SectionFiller.h"

#include "AlphabeticalFill.h"
#include "FillRules.h"
#include "FillState.h"
#include "HomeRoomFill.h"
#include "RandomFill.h"
#include "TextUtil.h"

#include <QRandomGenerator>

#include <algorithm>
#include <utility>

// How this reaches the results of docs/placement.md without rescanning the
// sections for every student, and why the results are the same:
//
// - Match names, alternate keys and field values become class numbers once
//   (FillTextClasses): two texts share a number exactly when the standard text
//   comparison calls them equal. Whether a student fits a section depends on
//   the two match names only, so it is worked out once per student match
//   name for all sections (FitsRow).
// - Each distinct section object keeps its contained count and its free
//   places (the document's own rule of CountAvailableSlots, from the
//   maximum read once); the fill is the only thing that changes them.
// - The queues are stable sorts. Inserting each student before the first
//   queued one with a count <= its own is a stable sort of the reversed
//   shuffled list by descending count; inserting before the first queued one
//   with a smaller key is a stable sort of the list by descending key.
// - GetBestBalancedSection narrows field by field to the candidates with the
//   fewest holders of the student's value and keeps the first survivor; that
//   is the first candidate (in section order) whose tuple of holder counts is
//   lexicographically smallest, found in one walk. The holders of each value
//   are counted once in the students the sections hold at the start and
//   raised as students are placed, instead of CountContainedObjectsWith-
//   FieldValue rescanning the boxes. All field values are read once, before
//   the placing, students in the order they lie in memory (reads have no
//   side effects, so their order is free), all fields of a student in one
//   walk over its fields (qvlStudentObject::VisitFields, the field names
//   resolved once), with the next students' fields asked of memory ahead.
// - Random fill finds that candidate through a heap per class of students
//   (RandomFillIndex.cpp) and orders pSections once, when it is done.
//   Where the index cannot stand for the list (a section given twice, a list
//   no longer in the order of its counts when the fill starts) or would be
//   slower (many classes of few students, few sections), pSections
//   stays a real list, reordered by AddSectionSorted (emptiest first, a
//   section put back goes after the equally full ones) on the kept counts,
//   and every candidate is compared, so even odd inputs are placed by the
//   same rules.
// - Alphabetical fill never reorders its list, and a section full or not
//   fitting a match name stays so; each match name's search starts past the
//   sections that cannot take it.
// - Since the filler keeps its own counts, nothing it decides reads the
//   boxes, and the AddObject calls wait until the placing is done: box by
//   box, each box's students in the order they were placed, which is all
//   that decides its rows (equal row texts keep their arrival order). A box
//   takes its students in one AddStudents call (its size is updated once,
//   after the last row), measures each new row once (students remember
//   their row text and width) and its own width when next read, which
//   FinishFill does once per box (a header line whose text did not change
//   is not measured again).

namespace {

const QString kTab = QStringLiteral("\t");

}  // namespace

SectionFiller::SectionFiller(qint64 fillType, qint64 matchType, const SectionList& sections,
                             const StudentList& students, bool schedulingForNextYear, RandomBounded random)
    : m_state(std::make_unique<FillState>(fillType, matchType, schedulingForNextYear)) {
  if (!random) random = [](quint32 bound) { return QRandomGenerator::global()->bounded(bound); };
  m_state->SetupSections(sections);
  m_state->SetupStudents(students, random);
  m_state->BuildCounts();
}

SectionFiller::~SectionFiller() = default;

SectionFiller::RandomBounded SectionFiller::SeededRandom(quint32 seed) {
  auto generator = std::make_shared<QRandomGenerator>(seed);
  return [generator](quint32 bound) { return generator->bounded(bound); };
}

// ---------------------------------------------------------------------------
// Match names (the house and team rules of docs/placement.md)

QString SectionFiller::GetBlankMatchName(qint64 matchType) {
  return matchType == kMatchHouseAndTeam ? kTab : QString();
}

QString SectionFiller::GetMatchName(qint64 matchType, const qvlSectionObject* section) {
  if (!section) return {};
  return FillState::MatchNameFromParts(matchType, section->GetHouseName(), section->GetTeamName());
}

QString SectionFiller::GetMatchName(qint64 matchType, const qvlStudentObject* student) {
  if (!student) return {};
  return FillState::MatchNameFromParts(matchType, student->GetSchedulingHouseName(), student->GetSchedulingTeamName());
}

qint64 SectionFiller::AlternateMatchKeyCount(qint64 matchType) { return matchType == kMatchHouseAndTeam ? 2 : 0; }

qint64 SectionFiller::MatchKeyCount(qint64 matchType) {
  switch (matchType) {
    case kMatchHouse:
    case kMatchTeam: return 1;
    case kMatchHouseAndTeam: return 2;
    default: return 0;
  }
}

QString SectionFiller::GetAlternateMatchKey(qint64 matchType, const QString& matchName, qint64 n) {
  if (matchType != kMatchHouseAndTeam) return {};
  const QStringList parts = matchName.split(QLatin1Char('\t'));
  if (parts.size() != 2) return {};
  if (n == 1) return parts[0] + kTab;
  if (n == 2) return kTab + parts[1];
  return {};
}

qint64 SectionFiller::CountMatchNamesNonBlank(const QString& matchName) {
  // QString::split never gives no fields; an empty name is one empty field.
  qint64 count = 0;
  for (const QString& part : matchName.split(QLatin1Char('\t')))
    if (!part.isEmpty()) ++count;
  return count;
}

bool SectionFiller::StudentMatchesSection(qint64 matchType, const qvlStudentObject* student,
                                          const qvlSectionObject* section) {
  if (!student || !section) return false;
  if (matchType == kMatchNone) return true;
  const QString s = GetMatchName(matchType, student);
  const QString c = GetMatchName(matchType, section);
  const QString b = GetBlankMatchName(matchType);
  if (Text::Equals(s, c) || Text::Equals(s, b) || Text::Equals(c, b)) return true;
  for (qint64 i = 1; i <= AlternateMatchKeyCount(matchType); ++i)
    if (Text::Equals(GetAlternateMatchKey(matchType, s, i), c) ||
        Text::Equals(s, GetAlternateMatchKey(matchType, c, i)))
      return true;
  return false;
}

// ---------------------------------------------------------------------------
// Capacity counts

void SectionFiller::AdjustCountsForMatch(const QString& studentKey, const QString& slotKey,
                                         Dictionary<qint64>* slotTable, Dictionary<qint64>* studentTable) {
  if (!slotTable || !studentTable) return;
  const qint64 need = studentTable->Value(studentKey, 0);
  const qint64 have = slotTable->Value(slotKey, 0);
  if (have == kUnlimitedCapacity) {
    studentTable->Set(studentKey, 0);
  } else if (have >= need) {
    slotTable->Set(slotKey, have - need);
    studentTable->Set(studentKey, 0);
  } else {
    studentTable->Set(studentKey, need - have);
    slotTable->Set(slotKey, 0);
  }
}

qint64 SectionFiller::CountSlots(const Dictionary<qint64>* counts) {
  if (!counts) return 0;
  qint64 sum = 0;
  for (const auto& e : *counts) sum += e.value;
  return sum;
}

qint64 SectionFiller::CountStudents(const Dictionary<qint64>* counts) { return CountSlots(counts); }

bool SectionFiller::HasSpaceForStudents() const {
  Dictionary<qint64> slots = m_state->pSectionSlotCounts;
  Dictionary<qint64> need = m_state->pStudentCounts;
  const QString blank = GetBlankMatchName(m_state->pMatchType);
  const qint64 alternates = AlternateMatchKeyCount(m_state->pMatchType);
  for (const QString& k : need.Keys()) {
    if (Text::Equals(k, blank)) continue;
    if (slots.HasKey(k)) AdjustCountsForMatch(k, k, &slots, &need);
    if (need.Value(k, 0) > 0) {
      for (qint64 a = 1; a <= alternates && need.Value(k, 0) >= 1; ++a) {
        const QString key = GetAlternateMatchKey(m_state->pMatchType, k, a);
        if (slots.HasKey(key)) AdjustCountsForMatch(k, key, &slots, &need);
      }
    }
    if (need.Value(k, 0) > 0 && slots.HasKey(blank)) AdjustCountsForMatch(k, blank, &slots, &need);
  }
  if (need.HasKey(blank)) {
    for (const QString& s : slots.Keys()) {
      if (need.Value(blank, 0) < 1) break;
      AdjustCountsForMatch(blank, s, &slots, &need);
    }
  }
  return CountStudents(&need) < 1;
}

// ---------------------------------------------------------------------------
// Filling

void SectionFiller::UseRules(qvlRulePageModel& model) {
  m_state->m_rules.reset();
  m_state->m_rules = FillRules::Make(*m_state, model);
}

qint64 SectionFiller::DoFill(const QStringList& balancingFields, qint64 overFillAction, const QString& homeRoomField) {
  if (pFillRan) return 1;
  FillState& state = *m_state;
  state.pLeftoverStudents.clear();
  // The sections as they are now; from here on the filler keeps its own
  // counts instead of reading the boxes as it goes.
  for (size_t i = 0; i < state.m_sections.size(); ++i) state.ReadSection(int(i));
  state.m_fits.clear();
  if (state.pFillType == kFillHomeRoom) {
    HomeRoomFill(state).Run(homeRoomField);
  } else if (state.pFillType == kFillAlphabetical) {
    AlphabeticalFill(state).Run();
  } else {
    // Every other fill type is random fill, over-fill pass included.
    RandomFill(state).Run(balancingFields, overFillAction == kOverFill);
  }
  state.FinishFill();
  pFillRan = true;
  return 0;
}

// ---------------------------------------------------------------------------
// Results

SectionFiller::StudentList SectionFiller::GetLeftoverStudents() const {
  StudentList list;
  list.reserve(m_state->pLeftoverStudents.size());
  for (int s : m_state->pLeftoverStudents) list.push_back(m_state->pOriginalStudents[size_t(s)].object);
  return list;
}

SectionFiller::SectionList SectionFiller::GetSections() const {
  SectionList list;
  list.reserve(m_state->pSections.size());
  for (int s : m_state->pSections) list.push_back(m_state->m_sections[size_t(s)].object);
  return list;
}

SectionFiller::StudentList SectionFiller::GetSortedStudents() const {
  StudentList list;
  list.reserve(m_state->pSortedStudents.size());
  for (int s : m_state->pSortedStudents) list.push_back(m_state->pOriginalStudents[size_t(s)].object);
  return list;
}

SectionFiller::StudentList SectionFiller::GetOriginalStudents() const {
  StudentList list;
  list.reserve(m_state->pOriginalStudents.size());
  for (const FillState::StudentEntry& s : m_state->pOriginalStudents) list.push_back(s.object);
  return list;
}

qint64 SectionFiller::CountLeftoverStudents() const { return qint64(m_state->pLeftoverStudents.size()); }

qint64 SectionFiller::CountAssignedStudents() const { return m_state->pAssignedStudents; }

const Dictionary<qint64>& SectionFiller::SectionSlotCounts() const { return m_state->pSectionSlotCounts; }

const Dictionary<qint64>& SectionFiller::StudentCounts() const { return m_state->pStudentCounts; }
