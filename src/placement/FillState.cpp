#include "FillState.h"

#include "FillRules.h"
#include "TextUtil.h"

#include <QHash>

#include <algorithm>
#include <utility>

FillState::FillState(qint64 fillType, qint64 matchType, bool schedulingForNextYear)
    : pFillType(fillType), pMatchType(matchType), pSchedulingForNextYear(schedulingForNextYear) {
  m_blankMatchId = m_matchClasses.Add(SectionFiller::GetBlankMatchName(pMatchType));
}

FillState::~FillState() = default;

QString FillState::MatchNameFromParts(qint64 matchType, const QString& house, const QString& team) {
  switch (matchType) {
    case SectionFiller::kMatchHouse: return Text::Trim(house);
    case SectionFiller::kMatchTeam: return Text::Trim(team);
    case SectionFiller::kMatchHouseAndTeam: return Text::Trim(house) + QLatin1Char('\t') + Text::Trim(team);
    default: return {};
  }
}

FillState::MatchIds FillState::MatchIdsForName(const QString& matchName) {
  MatchIds ids;
  ids.name = m_matchClasses.Add(matchName);
  ids.blank = ids.name == m_blankMatchId;
  ids.nonBlankParts = int(SectionFiller::CountMatchNamesNonBlank(matchName));
  if (SectionFiller::AlternateMatchKeyCount(pMatchType) >= 1)
    ids.alt1 = m_matchClasses.Add(SectionFiller::GetAlternateMatchKey(pMatchType, matchName, 1));
  if (SectionFiller::AlternateMatchKeyCount(pMatchType) >= 2)
    ids.alt2 = m_matchClasses.Add(SectionFiller::GetAlternateMatchKey(pMatchType, matchName, 2));
  return ids;
}

const char* FillState::FitsRow(const MatchIds& student) {
  if (pMatchType == SectionFiller::kMatchNone) return nullptr;
  if (size_t(student.name) >= m_fits.size()) m_fits.resize(size_t(student.name) + 1);
  std::vector<char>& row = m_fits[size_t(student.name)];
  if (row.empty()) {
    row.resize(std::max<size_t>(m_sections.size(), 1));
    for (size_t i = 0; i < m_sections.size(); ++i) row[i] = Matches(student, m_sections[i].match) ? 1 : 0;
  }
  return row.data();
}

bool FillState::Matches(const MatchIds& student, const MatchIds& section) const {
  if (pMatchType == SectionFiller::kMatchNone) return true;
  if (student.name == section.name || student.blank || section.blank) return true;
  const qint64 alternates = SectionFiller::AlternateMatchKeyCount(pMatchType);
  if (alternates >= 1 && (student.alt1 == section.name || student.name == section.alt1)) return true;
  if (alternates >= 2 && (student.alt2 == section.name || student.name == section.alt2)) return true;
  return false;
}

void FillState::SetupSections(const SectionFiller::SectionList& sections) {
  pSections.clear();
  QHash<const qvlSectionObject*, int> known;
  for (const auto& section : sections) {
    if (!section) continue;
    int index = known.value(section.get(), -1);
    if (index < 0) {
      index = int(m_sections.size());
      known.insert(section.get(), index);
      SectionEntry entry;
      entry.object = section;
      m_sections.push_back(std::move(entry));
      m_count.push_back(0);
      m_available.push_back(0);
      ReadSection(index);
    }
    if (pFillType == SectionFiller::kFillAlphabetical)
      pSections.push_back(index);
    else
      AddSectionSorted(index);
  }
}

// What the filler keeps of a section: its match name, maximum and count.
void FillState::ReadSection(int section) {
  SectionEntry& e = m_sections[size_t(section)];
  e.match = MatchIdsForName(SectionFiller::GetMatchName(pMatchType, e.object.get()));
  e.validMax = e.object->MaxEnrollmentIsValid();
  e.allSlots = e.object->CountAllSlots();
  m_count[size_t(section)] = e.object->CountContainedObjects();
  m_available[size_t(section)] = AvailableSlots(section);
}

// CountAvailableSlots of the section as the fill leaves it.
quint32 FillState::AvailableSlots(int section) const {
  const SectionEntry& e = m_sections[size_t(section)];
  if (!e.validMax) return qvlSectionObject::kUnlimitedSlots;
  const qint64 count = m_count[size_t(section)];
  return count < e.allSlots ? quint32(e.allSlots - count) : 0;
}

void FillState::AddSectionSorted(int section) {
  if (section < 0) return;
  if (m_available[size_t(section)] == 0) {
    pSections.push_back(section);
    return;
  }
  const qint64 count = m_count[size_t(section)];
  const auto before = std::find_if(pSections.begin(), pSections.end(), [&](int other) {
    return m_available[size_t(other)] == 0 || m_count[size_t(other)] > count;
  });
  pSections.insert(before, section);
}

void FillState::SetupStudents(const SectionFiller::StudentList& students, const SectionFiller::RandomBounded& random) {
  pOriginalStudents.clear();
  // Match names are worked out once per distinct (house, team) spelling
  // (a scan finds the first few, a hash the rest).
  struct Known {
    QString house, team;
    MatchIds ids;
    int group = 0;
  };
  constexpr size_t kScan = 24;
  std::vector<Known> known;
  QHash<std::pair<QString, QString>, int> knownIndex;
  QHash<QString, int> groupOfName;
  for (const auto& student : students) {
    if (!student) continue;
    const QString house = student->GetSchedulingHouseName(), team = student->GetSchedulingTeamName();
    size_t k = 0;
    const size_t scanned = std::min(known.size(), kScan);
    while (k < scanned && (known[k].house != house || known[k].team != team)) ++k;
    if (k == scanned && known.size() > kScan) {
      const auto found = knownIndex.constFind(std::pair<QString, QString>(house, team));
      k = found == knownIndex.cend() ? known.size() : size_t(*found);
    }
    if (k == known.size()) {
      const QString matchName = MatchNameFromParts(pMatchType, house, team);
      int group = groupOfName.value(matchName, -1);
      if (group < 0) {
        group = int(m_studentNameGroups.size());
        groupOfName.insert(matchName, group);
        m_studentNameGroups.push_back(NameGroup{matchName, 0});
      }
      known.push_back(Known{house, team, MatchIdsForName(matchName), group});
      if (k >= kScan) knownIndex.insert(std::pair<QString, QString>(house, team), int(k));
    }
    StudentEntry entry;
    entry.object = student;
    entry.match = known[k].ids;
    entry.matchNameGroup = known[k].group;
    ++m_studentNameGroups[size_t(entry.matchNameGroup)].students;
    pOriginalStudents.push_back(std::move(entry));
  }
  if (pFillType == SectionFiller::kFillAlphabetical)
    SortStudentsAlphabetical();
  else
    RandomizeAndSortStudents(random);
}

void FillState::RandomizeAndSortStudents(const SectionFiller::RandomBounded& random) {
  pSortedStudents.clear();
  for (size_t i = pOriginalStudents.size(); i > 1; --i) {
    const size_t j = size_t(random(quint32(i))) % i;  // the modulo only guards against a faulty generator
    std::swap(pOriginalStudents[i - 1], pOriginalStudents[j]);
  }
  // Inserting each student before the first queued one whose count is <= its
  // own: the reversed shuffled list, stably sorted by descending count.
  const int n = int(pOriginalStudents.size());
  pSortedStudents.reserve(size_t(n));
  for (int i = n - 1; i >= 0; --i) pSortedStudents.push_back(i);
  std::stable_sort(pSortedStudents.begin(), pSortedStudents.end(), [this](int a, int b) {
    return pOriginalStudents[size_t(a)].match.nonBlankParts > pOriginalStudents[size_t(b)].match.nonBlankParts;
  });
}

void FillState::SortStudentsAlphabetical() {
  pSortedStudents.clear();
  const int n = int(pOriginalStudents.size());
  std::vector<QString> keys;
  keys.reserve(size_t(n));
  for (const StudentEntry& s : pOriginalStudents)
    keys.push_back(s.object->GetFullName().replace(QLatin1Char(','), QLatin1Char('{')));
  // Inserting each student before the first queued one with a smaller key:
  // the list stably sorted by descending key.
  pSortedStudents.reserve(size_t(n));
  for (int i = 0; i < n; ++i) pSortedStudents.push_back(i);
  std::stable_sort(pSortedStudents.begin(), pSortedStudents.end(),
                   [&keys](int a, int b) { return Text::Less(keys[size_t(b)], keys[size_t(a)]); });
}

// ---------------------------------------------------------------------------
// Capacity counts

void FillState::BuildCounts() {
  BuildSectionSlotCounts();
  BuildStudentCounts();
}

void FillState::BuildSectionSlotCounts() {
  pSectionSlotCounts = Dictionary<qint64>();
  // Bounds far beyond any real capacity keep absurd texts from overflowing.
  constexpr qint64 kBound = qint64(1) << 50;
  for (int index : pSections) {
    const qvlSectionObject* section = m_sections[size_t(index)].object.get();
    qint64 capacity = std::clamp(Text::ToInt64(section->GetMaxEnrollment()), -kBound, kBound);
    if (capacity == 0) capacity = SectionFiller::kUnlimitedCapacity;
    const QString name = SectionFiller::GetMatchName(pMatchType, section);
    const qint64 sum = pSectionSlotCounts.Value(name, 0) + capacity;
    pSectionSlotCounts.Set(name, std::min(sum, SectionFiller::kUnlimitedCapacity));
  }
}

void FillState::BuildStudentCounts() {
  pStudentCounts = Dictionary<qint64>();
  // Adding 1 per student under its match name, in pOriginalStudents order:
  // keys arrive in the order of their first student.
  std::vector<char> seen(m_studentNameGroups.size(), 0);
  for (const StudentEntry& s : pOriginalStudents) {
    const size_t g = size_t(s.matchNameGroup);
    if (seen[g]) continue;
    seen[g] = 1;
    const NameGroup& group = m_studentNameGroups[g];
    pStudentCounts.Set(group.name, pStudentCounts.Value(group.name, 0) + group.students);
  }
}

// The filler keeps its own counts, so the AddObject calls can wait until the
// fill is done (FinishFill); each box then receives its students in the
// order they were placed, which is all that decides its rows.
void FillState::Place(int student, int section) {
  m_sections[size_t(section)].placed.push_back(student);
  ++m_count[size_t(section)];
  m_available[size_t(section)] = AvailableSlots(section);
  ++pAssignedStudents;
}

void FillState::FinishFill() {
  // Box by box, so each box's rows stay at hand while it fills; a box
  // measures each new row once and its own width when next read, here once.
  SectionFiller::StudentList students;
  for (SectionEntry& e : m_sections) {
    if (e.placed.empty()) continue;
    students.clear();
    for (int student : e.placed) students.push_back(pOriginalStudents[size_t(student)].object);
    // One AddObject per student, the box's size updated once.
    e.object->AddStudents(students);
    (void)e.object->Right();
  }
}

void FillState::LeaveOut(int student) {
  if (!m_rules) {
    pLeftoverStudents.push_back(student);
    return;
  }
  m_rules->LeaveOutCurrent(pLeftoverStudents);
}
