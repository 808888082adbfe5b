#include "SectionFiller.h"

#include "SectionFillerIndex.h"
#include "SectionFillerRules.h"
#include "TextUtil.h"

#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <utility>

// How this reaches the results of docs/placement.md without rescanning the
// sections for every student, and why the results are the same:
//
// - Match names, alternate keys and field values become class numbers once
//   (TextClasses): two texts share a number exactly when the standard text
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
//   (SectionFillerIndex.cpp) and orders pSections once, when it is done.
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

// The per-code-unit values Qt's case-insensitive comparison compares: each
// UTF-16 unit folded alone, a low surrogate after a high one as its whole
// code point. Two texts are Text::Equals exactly when these sequences match.
std::u32string FoldKey(const QString& text) {
  std::u32string key;
  key.reserve(size_t(text.size()));
  char32_t last = 0;
  for (const QChar qc : text) {
    const char16_t ch = qc.unicode();
    char32_t ucs4 = ch;
    if (QChar::isLowSurrogate(ucs4) && QChar::isHighSurrogate(last)) ucs4 = QChar::surrogateToUcs4(char16_t(last), ch);
    last = ch;
    key.push_back(QChar::toCaseFolded(ucs4));
  }
  return key;
}

struct U32Hash {
  size_t operator()(const std::u32string& s) const noexcept { return std::hash<std::u32string>()(s); }
};

const QString kTab = QStringLiteral("\t");

}  // namespace

// Numbers texts by equality under the standard text comparison. The first
// few spellings are looked up by a plain scan, which beats hashing for the
// handful of values a house, team or balancing field usually has.
class SectionFiller::TextClasses {
 public:
  int Add(const QString& text) {
    const int known = Spelling(text);
    if (known >= 0) return known;
    const int id = m_folded.try_emplace(FoldKey(text), int(m_folded.size())).first->second;
    if (m_few.size() < kFew)
      m_few.emplace_back(text, id);
    else
      m_many.insert(text, id);
    return id;
  }
  // -1 when no text of that class was added.
  int Find(const QString& text) const {
    const int known = Spelling(text);
    if (known >= 0) return known;
    const auto folded = m_folded.find(FoldKey(text));
    return folded == m_folded.end() ? -1 : folded->second;
  }
  int Count() const { return int(m_folded.size()); }

 private:
  static constexpr size_t kFew = 16;
  int Spelling(const QString& text) const {
    for (const auto& [spelling, id] : m_few)
      if (spelling == text) return id;
    if (m_many.isEmpty()) return -1;
    const auto it = m_many.constFind(text);
    return it == m_many.cend() ? -1 : *it;
  }

  std::vector<std::pair<QString, int>> m_few;
  QHash<QString, int> m_many;
  std::unordered_map<std::u32string, int, U32Hash> m_folded;
};

SectionFiller::~SectionFiller() = default;

SectionFiller::RandomBounded SectionFiller::SeededRandom(quint32 seed) {
  auto generator = std::make_shared<QRandomGenerator>(seed);
  return [generator](quint32 bound) { return generator->bounded(bound); };
}

SectionFiller::SectionFiller(qint64 fillType, qint64 matchType, const SectionList& sections,
                             const StudentList& students, bool schedulingForNextYear, RandomBounded random)
    : pFillType(fillType),
      pMatchType(matchType),
      pSchedulingForNextYear(schedulingForNextYear),
      m_matchClasses(std::make_unique<TextClasses>()) {
  m_blankMatchId = m_matchClasses->Add(GetBlankMatchName(pMatchType));
  if (!random) random = [](quint32 bound) { return QRandomGenerator::global()->bounded(bound); };
  SetupSections(sections);
  SetupStudents(students, random);
  BuildCounts();
}

// ---------------------------------------------------------------------------
// Match names (the house and team rules of docs/placement.md)

QString SectionFiller::GetBlankMatchName(qint64 matchType) {
  return matchType == kMatchHouseAndTeam ? kTab : QString();
}

namespace {
QString MatchNameFromParts(qint64 matchType, const QString& house, const QString& team) {
  switch (matchType) {
    case SectionFiller::kMatchHouse: return Text::Trim(house);
    case SectionFiller::kMatchTeam: return Text::Trim(team);
    case SectionFiller::kMatchHouseAndTeam: return Text::Trim(house) + kTab + Text::Trim(team);
    default: return {};
  }
}
}  // namespace

QString SectionFiller::GetMatchName(qint64 matchType, const qvlSectionObject* section) {
  if (!section) return {};
  return MatchNameFromParts(matchType, section->GetHouseName(), section->GetTeamName());
}

QString SectionFiller::GetMatchName(qint64 matchType, const qvlStudentObject* student) {
  if (!student) return {};
  return MatchNameFromParts(matchType, student->GetSchedulingHouseName(), student->GetSchedulingTeamName());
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

SectionFiller::MatchIds SectionFiller::MatchIdsForName(const QString& matchName) {
  MatchIds ids;
  ids.name = m_matchClasses->Add(matchName);
  ids.blank = ids.name == m_blankMatchId;
  ids.nonBlankParts = int(CountMatchNamesNonBlank(matchName));
  if (AlternateMatchKeyCount(pMatchType) >= 1)
    ids.alt1 = m_matchClasses->Add(GetAlternateMatchKey(pMatchType, matchName, 1));
  if (AlternateMatchKeyCount(pMatchType) >= 2)
    ids.alt2 = m_matchClasses->Add(GetAlternateMatchKey(pMatchType, matchName, 2));
  return ids;
}

const char* SectionFiller::FitsRow(const MatchIds& student) {
  if (pMatchType == kMatchNone) return nullptr;
  if (size_t(student.name) >= m_fits.size()) m_fits.resize(size_t(student.name) + 1);
  std::vector<char>& row = m_fits[size_t(student.name)];
  if (row.empty()) {
    row.resize(std::max<size_t>(m_sections.size(), 1));
    for (size_t i = 0; i < m_sections.size(); ++i) row[i] = Matches(student, m_sections[i].match) ? 1 : 0;
  }
  return row.data();
}

bool SectionFiller::Matches(const MatchIds& student, const MatchIds& section) const {
  if (pMatchType == kMatchNone) return true;
  if (student.name == section.name || student.blank || section.blank) return true;
  const qint64 alternates = AlternateMatchKeyCount(pMatchType);
  if (alternates >= 1 && (student.alt1 == section.name || student.name == section.alt1)) return true;
  if (alternates >= 2 && (student.alt2 == section.name || student.name == section.alt2)) return true;
  return false;
}

// ---------------------------------------------------------------------------
// Setting up

void SectionFiller::SetupSections(const SectionList& sections) {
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
    if (pFillType == kFillAlphabetical)
      pSections.push_back(index);
    else
      AddSectionSorted(index);
  }
}

// What the filler keeps of a section: its match name, maximum and count.
void SectionFiller::ReadSection(int section) {
  SectionEntry& e = m_sections[size_t(section)];
  e.match = MatchIdsForName(GetMatchName(pMatchType, e.object.get()));
  e.validMax = e.object->MaxEnrollmentIsValid();
  e.allSlots = e.object->CountAllSlots();
  m_count[size_t(section)] = e.object->CountContainedObjects();
  m_available[size_t(section)] = AvailableSlots(section);
}

// CountAvailableSlots of the section as the fill leaves it.
quint32 SectionFiller::AvailableSlots(int section) const {
  const SectionEntry& e = m_sections[size_t(section)];
  if (!e.validMax) return qvlSectionObject::kUnlimitedSlots;
  const qint64 count = m_count[size_t(section)];
  return count < e.allSlots ? quint32(e.allSlots - count) : 0;
}

void SectionFiller::AddSectionSorted(int section) {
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

void SectionFiller::SetupStudents(const StudentList& students, const RandomBounded& random) {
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
  if (pFillType == kFillAlphabetical)
    SortStudentsAlphabetical();
  else
    RandomizeAndSortStudents(random);
}

void SectionFiller::RandomizeAndSortStudents(const RandomBounded& random) {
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

void SectionFiller::SortStudentsAlphabetical() {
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

void SectionFiller::BuildCounts() {
  BuildSectionSlotCounts();
  BuildStudentCounts();
}

void SectionFiller::BuildSectionSlotCounts() {
  pSectionSlotCounts = Dictionary<qint64>();
  // Bounds far beyond any real capacity keep absurd texts from overflowing.
  constexpr qint64 kBound = qint64(1) << 50;
  for (int index : pSections) {
    const qvlSectionObject* section = m_sections[size_t(index)].object.get();
    qint64 capacity = std::clamp(Text::ToInt64(section->GetMaxEnrollment()), -kBound, kBound);
    if (capacity == 0) capacity = kUnlimitedCapacity;
    const QString name = GetMatchName(pMatchType, section);
    const qint64 sum = pSectionSlotCounts.Value(name, 0) + capacity;
    pSectionSlotCounts.Set(name, std::min(sum, kUnlimitedCapacity));
  }
}

void SectionFiller::BuildStudentCounts() {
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
  Dictionary<qint64> slots = pSectionSlotCounts;
  Dictionary<qint64> need = pStudentCounts;
  const QString blank = GetBlankMatchName(pMatchType);
  const qint64 alternates = AlternateMatchKeyCount(pMatchType);
  for (const QString& k : need.Keys()) {
    if (Text::Equals(k, blank)) continue;
    if (slots.HasKey(k)) AdjustCountsForMatch(k, k, &slots, &need);
    if (need.Value(k, 0) > 0) {
      for (qint64 a = 1; a <= alternates && need.Value(k, 0) >= 1; ++a) {
        const QString key = GetAlternateMatchKey(pMatchType, k, a);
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

qint64 SectionFiller::DoFill(const QStringList& balancingFields, qint64 overFillAction, const QString& homeRoomField) {
  if (pFillRan) return 1;
  pLeftoverStudents.clear();
  // The sections as they are now; from here on the filler keeps its own
  // counts instead of reading the boxes as it goes.
  for (size_t i = 0; i < m_sections.size(); ++i) ReadSection(int(i));
  m_fits.clear();
  std::vector<BalanceField> noFields;
  if (pFillType == kFillHomeRoom) {
    if (m_rules) PlacePinned(1, noFields);
    PlaceStudentsForHomeRoom(homeRoomField);
  } else if (pFillType == kFillAlphabetical) {
    if (m_rules) PlacePinned(0, noFields);
    PlaceStudentsForAlpha();
  } else {
    // Every other fill type is random fill, over-fill pass included.
    std::vector<BalanceField> fields = PrepareBalancing(balancingFields);
    UseIndex(fields);
    if (m_rules) PlacePinned(0, fields);
    PlaceStudentsForRandom(0, fields);
    if (overFillAction == kOverFill) {
      ResetLeftoverStudentsForOverFillPlacementPass();
      PlaceStudentsForRandom(1, fields);
    }
    if (m_index) {
      IndexSyncSections();
      m_index.reset();
    }
  }
  FinishFill();
  pFillRan = true;
  return 0;
}

std::vector<SectionFiller::BalanceField> SectionFiller::PrepareBalancing(const QStringList& balancingFields) {
  std::vector<BalanceField> fields;
  for (const QString& name : balancingFields) {
    if (Text::IsBlank(name)) continue;
    BalanceField field;
    // Worked out once: which value GetField reads, by a name that needs no
    // folding on every read.
    field.field = qvlStudentObject::ResolveField(name, pSchedulingForNextYear);
    field.values = std::make_unique<TextClasses>();
    field.studentValue.assign(pOriginalStudents.size(), 0);
    fields.push_back(std::move(field));
  }
  if (fields.empty()) return fields;

  // The values of the students to place and of those the sections hold at
  // the start, all fields of one student together, visiting the students in
  // the order they lie in memory (reading has no side effects, so the order
  // is free, and the shuffled or sorted orders would jump about).
  struct Reader {
    const qvlStudentObject* student;
    int index;  // the student entry (>= 0) or the holding section (-1 - entry)
  };
  std::vector<Reader> readers;
  readers.reserve(pOriginalStudents.size());
  for (size_t i = 0; i < pOriginalStudents.size(); ++i) readers.push_back({pOriginalStudents[i].object.get(), int(i)});
  for (size_t i = 0; i < m_sections.size(); ++i) {
    m_sections[i].object->ForEachContainedObject([&](const qvlObject* object) {
      if (const auto* student = dynamic_cast<const qvlStudentObject*>(object))
        readers.push_back({student, -1 - int(i)});
    });
  }
  std::sort(readers.begin(), readers.end(),
            [](const Reader& a, const Reader& b) { return std::less<>()(a.student, b.student); });
  std::vector<std::vector<std::pair<int, int>>> heldValues(fields.size());  // (value, section)
  std::vector<qvlStudentObject::ResolvedField> resolved;
  for (const BalanceField& f : fields) resolved.push_back(f.field);
  for (const Reader& r : readers) {
    r.student->VisitFields(resolved.data(), resolved.size(), [&](size_t f, const QString& value) {
      const int v = fields[f].values->Add(value);
      if (r.index >= 0)
        fields[f].studentValue[size_t(r.index)] = v;
      else
        heldValues[f].emplace_back(v, -1 - r.index);
    });
  }
  // Sorted by (value, section) with two stable counting sorts, by section
  // and then by value: linear in the students held.
  std::vector<std::pair<int, int>> bySection;
  std::vector<size_t> starts;
  const auto countingSort = [&starts](const std::vector<std::pair<int, int>>& in, std::vector<std::pair<int, int>>& out,
                                      size_t keys, auto key) {
    starts.assign(keys + 1, 0);
    for (const auto& p : in) ++starts[size_t(key(p)) + 1];
    for (size_t k = 1; k <= keys; ++k) starts[k] += starts[k - 1];
    out.resize(in.size());
    for (const auto& p : in) out[starts[size_t(key(p))]++] = p;
  };
  for (size_t f = 0; f < fields.size(); ++f) {
    auto& pairs = heldValues[f];
    countingSort(pairs, bySection, m_sections.size(), [](const std::pair<int, int>& p) { return p.second; });
    countingSort(bySection, pairs, size_t(fields[f].values->Count()),
                 [](const std::pair<int, int>& p) { return p.first; });
    BalanceField& field = fields[f];
    field.atStart.resize(size_t(field.values->Count()));
    for (const auto& [value, section] : pairs) {
      auto& counts = field.atStart[size_t(value)];
      if (counts.empty() || counts.back().first != section)
        counts.emplace_back(section, 1);
      else
        ++counts.back().second;
    }
  }
  return fields;
}

quint32* SectionFiller::HolderRow(BalanceField& field, int value, bool make) {
  const size_t v = size_t(value);
  if (v >= field.holders.size()) field.holders.resize(size_t(field.values->Count()));
  std::vector<quint32>& row = field.holders[v];
  if (row.empty()) {
    const bool heldAtStart = v < field.atStart.size() && !field.atStart[v].empty();
    if (!heldAtStart && !make) return nullptr;
    row.assign(std::max<size_t>(m_sections.size(), 1), 0);
    if (heldAtStart)
      for (const auto& [section, count] : field.atStart[v]) row[size_t(section)] = count;
  }
  return row.data();
}

int SectionFiller::GetBestBalancedSectionPosition(int pass, std::vector<BalanceField>& fields, int student) {
  const char* fits = m_rules ? RulesFitsRow(pass, student) : FitsRow(pOriginalStudents[size_t(student)].match);
  // The holder counts of the student's value, field by field. A field whose
  // value nobody holds yet has every count 0 and decides nothing.
  std::vector<const quint32*>& rows = m_balanceRows;
  rows.clear();
  for (BalanceField& f : fields)
    if (const quint32* row = HolderRow(f, f.studentValue[size_t(student)], false)) rows.push_back(row);
  const size_t fieldCount = rows.size();

  int best = -1;
  int bestSection = -1;
  const int size = int(pSections.size());
  for (int p = 0; p < size; ++p) {
    const int s = pSections[size_t(p)];
    if (pass == 0 && m_available[size_t(s)] == 0) continue;
    if (fits && !fits[s]) continue;
    if (fieldCount == 0) return p;  // the first candidate
    if (best < 0) {
      best = p;
      bestSection = s;
      continue;
    }
    for (size_t f = 0; f < fieldCount; ++f) {
      const quint32 c = rows[f][s], b = rows[f][bestSection];
      if (c < b) {
        best = p;
        bestSection = s;
        break;
      }
      if (c > b) break;
    }
  }
  return best;
}

// The filler keeps its own counts, so the AddObject calls can wait until the
// fill is done (FinishFill); each box then receives its students in the
// order they were placed, which is all that decides its rows.
void SectionFiller::Place(int student, int section) {
  m_sections[size_t(section)].placed.push_back(student);
  ++m_count[size_t(section)];
  m_available[size_t(section)] = AvailableSlots(section);
  ++pAssignedStudents;
}

void SectionFiller::PlaceStudentsForRandom(int pass, std::vector<BalanceField>& fields) {
  if (m_index) IndexStartPass();
  while (!pSortedStudents.empty()) {
    const int student = pSortedStudents.back();
    pSortedStudents.pop_back();
    if (m_rules && !RulesBeginTurn(student)) continue;
    if (m_index) {
      const int section = IndexBestSection(pass, fields, student);
      if (section < 0 || !(m_available[size_t(section)] > 0 || pass == 1)) {
        LeaveOut(student);
        continue;
      }
      if (m_rules) {
        PlaceCurrent(section, fields);
      } else {
        Place(student, section);
        for (BalanceField& f : fields) ++HolderRow(f, f.studentValue[size_t(student)], true)[section];
      }
      IndexReposition(section);
      continue;
    }
    // The best candidate's position is the section's first place in the list
    // (a section listed twice is equal to itself), as IndexOf finds it.
    const int position = GetBestBalancedSectionPosition(pass, fields, student);
    if (position < 0) {
      LeaveOut(student);
      continue;
    }
    const int section = pSections[size_t(position)];
    if (!(m_available[size_t(section)] > 0 || pass == 1)) {
      LeaveOut(student);
      continue;
    }
    if (m_rules) {
      PlaceCurrent(section, fields);
    } else {
      Place(student, section);
      for (BalanceField& f : fields) ++HolderRow(f, f.studentValue[size_t(student)], true)[section];
    }
    pSections.erase(pSections.begin() + position);
    AddSectionSorted(section);
  }
}

void SectionFiller::PlaceStudentsForAlpha() {
  // Alphabetical fill never reorders the sections, and a section that is
  // full or does not fit a match name stays so for the whole fill. So each
  // match name keeps the place in the list before which no section can take
  // its students, and the search starts there.
  std::vector<size_t> firstOpen(pMatchType == kMatchNone ? 1 : size_t(m_matchClasses->Count()), 0);
  while (!pSortedStudents.empty()) {
    const int student = pSortedStudents.back();
    pSortedStudents.pop_back();
    if (m_rules && !RulesBeginTurn(student)) continue;
    const MatchIds& match = pOriginalStudents[size_t(student)].match;
    const char* fits = FitsRow(match);
    size_t& from = firstOpen[pMatchType == kMatchNone ? 0 : size_t(match.name)];
    const auto open = [&](int s) { return m_available[size_t(s)] > 0 && (!fits || fits[s]); };
    while (from < pSections.size() && !open(pSections[from])) ++from;
    const auto start = pSections.begin() + qsizetype(from);
    const auto first =
        m_rules ? std::find_if(start, pSections.end(), [&](int s) { return open(s) && RulesAllow(0, s); }) : start;
    if (first == pSections.end())
      LeaveOut(student);
    else if (m_rules)
      PlaceCurrent(*first, m_noFields);
    else
      Place(student, *first);
  }
}

void SectionFiller::PlaceStudentsForHomeRoom(const QString& homeRoomField) {
  // The first section of each trimmed room, in section order.
  TextClasses rooms;
  std::vector<int> firstWithRoom;
  for (int s : pSections) {
    const int room = rooms.Add(Text::Trim(m_sections[size_t(s)].object->GetRoom()));
    if (room == int(firstWithRoom.size())) firstWithRoom.push_back(s);
  }
  while (!pSortedStudents.empty()) {
    const int student = pSortedStudents.back();
    pSortedStudents.pop_back();
    if (m_rules && !RulesBeginTurn(student)) continue;
    const QString value =
        Text::Trim(pOriginalStudents[size_t(student)].object->GetField(homeRoomField, pSchedulingForNextYear));
    const int room = value.isEmpty() ? -1 : rooms.Find(value);
    if (room < 0 || (m_rules && !RulesAllow(1, firstWithRoom[size_t(room)])))
      LeaveOut(student);
    else if (m_rules)
      PlaceCurrent(firstWithRoom[size_t(room)], m_noFields);
    else
      Place(student, firstWithRoom[size_t(room)]);
  }
}

void SectionFiller::ResetLeftoverStudentsForOverFillPlacementPass() {
  // Emptying the leftovers from their end onto the queue's front keeps their
  // order: the last to fail is taken first.
  pSortedStudents.insert(pSortedStudents.begin(), pLeftoverStudents.begin(), pLeftoverStudents.end());
  if (m_rules) m_rules->Requeue(pLeftoverStudents);
  pLeftoverStudents.clear();
}

void SectionFiller::FinishFill() {
  // Box by box, so each box's rows stay at hand while it fills; a box
  // measures each new row once and its own width when next read, here once.
  StudentList students;
  for (SectionEntry& e : m_sections) {
    if (e.placed.empty()) continue;
    students.clear();
    for (int student : e.placed) students.push_back(pOriginalStudents[size_t(student)].object);
    // One AddObject per student, the box's size updated once.
    e.object->AddStudents(students);
    (void)e.object->Right();
  }
}

// ---------------------------------------------------------------------------
// Results

SectionFiller::StudentList SectionFiller::GetLeftoverStudents() const {
  StudentList list;
  list.reserve(pLeftoverStudents.size());
  for (int s : pLeftoverStudents) list.push_back(pOriginalStudents[size_t(s)].object);
  return list;
}

SectionFiller::SectionList SectionFiller::GetSections() const {
  SectionList list;
  list.reserve(pSections.size());
  for (int s : pSections) list.push_back(m_sections[size_t(s)].object);
  return list;
}

SectionFiller::StudentList SectionFiller::GetSortedStudents() const {
  StudentList list;
  list.reserve(pSortedStudents.size());
  for (int s : pSortedStudents) list.push_back(pOriginalStudents[size_t(s)].object);
  return list;
}

SectionFiller::StudentList SectionFiller::GetOriginalStudents() const {
  StudentList list;
  list.reserve(pOriginalStudents.size());
  for (const StudentEntry& s : pOriginalStudents) list.push_back(s.object);
  return list;
}
