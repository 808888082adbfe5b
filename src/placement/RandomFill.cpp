#include "RandomFill.h"

#include "FillRules.h"
#include "FillState.h"
#include "RandomFillIndex.h"
#include "TextUtil.h"

#include <algorithm>
#include <functional>

RandomFill::RandomFill(FillState& state) : m_state(state) {}

RandomFill::~RandomFill() = default;

void RandomFill::Run(const QStringList& balancingFields, bool overFill) {
  PrepareBalancing(balancingFields);
  UseIndex();
  if (m_state.m_rules) {
    m_state.m_rules->PlacePinned(0, m_fields, [this](int section) {
      if (m_index) {
        IndexReposition(section);
        return;
      }
      // Random fill keeps its sections ordered by how full they are.
      std::vector<int>& sections = m_state.pSections;
      const auto at = std::find(sections.begin(), sections.end(), section);
      if (at != sections.end()) {
        sections.erase(at);
        m_state.AddSectionSorted(section);
      }
    });
  }
  PlaceStudents(0);
  if (overFill) {
    ResetLeftoverStudentsForOverFillPlacementPass();
    PlaceStudents(1);
  }
  if (m_index) {
    IndexSyncSections();
    m_index.reset();
  }
}

void RandomFill::PrepareBalancing(const QStringList& balancingFields) {
  FillBalanceFields& fields = m_fields;
  fields.clear();
  for (const QString& name : balancingFields) {
    if (Text::IsBlank(name)) continue;
    FillBalanceField field;
    // Worked out once: which value GetField reads, by a name that needs no
    // folding on every read.
    field.field = qvlStudentObject::ResolveField(name, m_state.pSchedulingForNextYear);
    field.values = std::make_unique<FillTextClasses>();
    field.studentValue.assign(m_state.pOriginalStudents.size(), 0);
    fields.push_back(std::move(field));
  }
  if (fields.empty()) return;

  // The values of the students to place and of those the sections hold at
  // the start, all fields of one student together, visiting the students in
  // the order they lie in memory (reading has no side effects, so the order
  // is free, and the shuffled or sorted orders would jump about).
  struct Reader {
    const qvlStudentObject* student;
    int index;  // the student entry (>= 0) or the holding section (-1 - entry)
  };
  std::vector<Reader> readers;
  readers.reserve(m_state.pOriginalStudents.size());
  for (size_t i = 0; i < m_state.pOriginalStudents.size(); ++i)
    readers.push_back({m_state.pOriginalStudents[i].object.get(), int(i)});
  for (size_t i = 0; i < m_state.m_sections.size(); ++i) {
    m_state.m_sections[i].object->ForEachContainedObject([&](const qvlObject* object) {
      if (const auto* student = dynamic_cast<const qvlStudentObject*>(object))
        readers.push_back({student, -1 - int(i)});
    });
  }
  std::sort(readers.begin(), readers.end(),
            [](const Reader& a, const Reader& b) { return std::less<>()(a.student, b.student); });
  std::vector<std::vector<std::pair<int, int>>> heldValues(fields.size());  // (value, section)
  std::vector<qvlStudentObject::ResolvedField> resolved;
  for (const FillBalanceField& f : fields) resolved.push_back(f.field);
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
    countingSort(pairs, bySection, m_state.m_sections.size(), [](const std::pair<int, int>& p) { return p.second; });
    countingSort(bySection, pairs, size_t(fields[f].values->Count()),
                 [](const std::pair<int, int>& p) { return p.first; });
    FillBalanceField& field = fields[f];
    field.atStart.resize(size_t(field.values->Count()));
    for (const auto& [value, section] : pairs) {
      auto& counts = field.atStart[size_t(value)];
      if (counts.empty() || counts.back().first != section)
        counts.emplace_back(section, 1);
      else
        ++counts.back().second;
    }
  }
}

int RandomFill::GetBestBalancedSectionPosition(int pass, int student) {
  FillBalanceFields& fields = m_fields;
  const char* fits = m_state.m_rules ? m_state.m_rules->FitsRow(pass, student)
                                     : m_state.FitsRow(m_state.pOriginalStudents[size_t(student)].match);
  // The holder counts of the student's value, field by field. A field whose
  // value nobody holds yet has every count 0 and decides nothing.
  std::vector<const quint32*>& rows = m_balanceRows;
  rows.clear();
  for (FillBalanceField& f : fields)
    if (const quint32* row = f.HolderRow(f.studentValue[size_t(student)], false, m_state.m_sections.size()))
      rows.push_back(row);
  const size_t fieldCount = rows.size();

  int best = -1;
  int bestSection = -1;
  const int size = int(m_state.pSections.size());
  for (int p = 0; p < size; ++p) {
    const int s = m_state.pSections[size_t(p)];
    if (pass == 0 && m_state.m_available[size_t(s)] == 0) continue;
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

void RandomFill::PlaceStudents(int pass) {
  if (m_index) IndexStartPass();
  while (!m_state.pSortedStudents.empty()) {
    const int student = m_state.pSortedStudents.back();
    m_state.pSortedStudents.pop_back();
    if (m_state.m_rules && !m_state.m_rules->BeginTurn(student)) continue;
    if (m_index) {
      const int section = IndexBestSection(pass, student);
      if (section < 0 || !(m_state.m_available[size_t(section)] > 0 || pass == 1)) {
        m_state.LeaveOut(student);
        continue;
      }
      PlaceOne(student, section);
      IndexReposition(section);
      continue;
    }
    // The best candidate's position is the section's first place in the list
    // (a section listed twice is equal to itself), as IndexOf finds it.
    const int position = GetBestBalancedSectionPosition(pass, student);
    if (position < 0) {
      m_state.LeaveOut(student);
      continue;
    }
    const int section = m_state.pSections[size_t(position)];
    if (!(m_state.m_available[size_t(section)] > 0 || pass == 1)) {
      m_state.LeaveOut(student);
      continue;
    }
    PlaceOne(student, section);
    m_state.pSections.erase(m_state.pSections.begin() + position);
    m_state.AddSectionSorted(section);
  }
}

void RandomFill::ResetLeftoverStudentsForOverFillPlacementPass() {
  // Emptying the leftovers from their end onto the queue's front keeps their
  // order: the last to fail is taken first.
  m_state.pSortedStudents.insert(m_state.pSortedStudents.begin(), m_state.pLeftoverStudents.begin(),
                                 m_state.pLeftoverStudents.end());
  if (m_state.m_rules) m_state.m_rules->Requeue(m_state.pLeftoverStudents);
  m_state.pLeftoverStudents.clear();
}

void RandomFill::PlaceOne(int student, int section) {
  if (m_state.m_rules) {
    m_state.m_rules->PlaceCurrent(section, m_fields);
    return;
  }
  m_state.Place(student, section);
  for (FillBalanceField& f : m_fields)
    ++f.HolderRow(f.studentValue[size_t(student)], true, m_state.m_sections.size())[section];
}
