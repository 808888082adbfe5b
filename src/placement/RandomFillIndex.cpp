// The search index of random fill.
//
// Random fill gives each student the first section, in section order, among
// those it may go to (its match fits, room in the first pass, the rules let
// it in) whose holder counts of the student's balancing values are
// lexicographically smallest (docs/placement.md). Scanning every section for
// every student makes the fill grow with students times sections; the index
// finds the same section, ties included, without the scan:
//
// - The section order (the emptiest first, a section put back after the
//   equally full ones, full sections at the end in the order they were put
//   there) is one key per section: (0, count, stamp) for a section with
//   room, (1, stamp) for a full one, the stamp rising each time a section is
//   put back. Sorting by this key gives the list AddSectionSorted keeps, as
//   long as the list was so sorted when the fill began and holds every
//   section once; UseIndex checks both, and otherwise the fill scans the
//   list as before.
// - Students with the same match name and the same value in every balancing
//   field compare the sections by the same key: their values' holder counts,
//   field by field, then the section order. Each such class keeps a binary
//   heap of the sections its match fits, on the key the section had when it
//   was pushed, with the section's version then.
// - Placing students only raises keys: holder counts and the count grow, a
//   section that fills up moves behind all with room, the stamp grows. So an
//   entry whose section changed since it was pushed (another version) holds
//   a key no larger than the true one; when such an entry reaches the top it
//   is worked out anew and pushed again, and the first up-to-date top holds
//   the smallest true key. A full section on top in the first pass can never
//   be chosen in that pass and leaves the heap; sections the rules turn away
//   are set aside for the one search and pushed back after it.
// - A placement may leave its section out of date in every heap holding
//   it, so the index pays only while few heaps hold each section next to
//   the number of sections (UseIndex); with many classes of students, each
//   with few members, the walk is faster and the fill walks the list.
// - All heaps together hold at most a budget of entries (a few times the
//   students and sections); a class beyond it scans the sections, by the
//   same keys. The over-fill pass may choose full sections, so it builds its
//   heaps afresh.

#include "RandomFillIndex.h"

#include "FillRules.h"
#include "FillState.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr quint64 kFullBit = quint64(1) << 63;
// Counts stay below this for the keys to order them (far beyond any school).
constexpr qint64 kCountLimit = qint64(1) << 30;

quint64 OrderKey(quint32 available, qint64 count, quint32 stamp) {
  return available == 0 ? (kFullBit | stamp) : ((quint64(count) << 32) | stamp);
}

}  // namespace

bool RandomFill::UseIndex() {
  const FillBalanceFields& fields = m_fields;
  m_index.reset();
  const size_t n = m_state.m_sections.size();
  const size_t students = m_state.pOriginalStudents.size();
  // A section listed twice keeps a second place the keys cannot describe.
  if (m_state.pSections.size() != n) return false;
  if (n + 2 * students + 1 >= (size_t(1) << 32)) return false;
  auto index = std::make_unique<SectionIndex>();
  index->order.resize(n);
  index->version.assign(n, 0);
  for (size_t p = 0; p < n; ++p) {
    const int s = m_state.pSections[p];
    if (m_state.m_count[size_t(s)] < 0 || m_state.m_count[size_t(s)] + qint64(students) >= kCountLimit) return false;
    index->order[size_t(s)] = OrderKey(m_state.m_available[size_t(s)], m_state.m_count[size_t(s)], quint32(p));
    // The list must already be in key order (the counts may have changed
    // since the filler was made).
    if (p > 0 && !(index->order[size_t(m_state.pSections[p - 1])] < index->order[size_t(s)])) return false;
  }
  index->nextStamp = quint32(n);
  index->fieldCount = int(fields.size());
  index->stride = index->fieldCount + 3;
  index->budget = 8 * (students + n) + 4096;

  std::map<std::vector<int>, int> known;
  std::vector<int> classKey(fields.size() + 1);
  index->classOf.resize(students);
  for (size_t i = 0; i < students; ++i) {
    classKey[0] = m_state.pMatchType == SectionFiller::kMatchNone ? 0 : m_state.pOriginalStudents[i].match.name;
    for (size_t f = 0; f < fields.size(); ++f) classKey[f + 1] = fields[f].studentValue[i];
    const auto [it, added] = known.try_emplace(classKey, int(index->classes.size()));
    if (added) {
      index->classes.emplace_back();
      index->classes.back().representative = int(i);
    }
    index->classOf[i] = it->second;
  }
  // The index pays when a placement leaves few heaps out of date next to the
  // number of sections: the walk looks at every section once per student,
  // while a placement may leave its section out of date in every heap that
  // holds it, each costing a heap update (about log2 of the sections) when
  // it comes to the top. So the index is used while the heaps holding a
  // section, on average, times log2 of the sections stay within the
  // sections.
  std::map<int, size_t> fitting;  // per student match name, the sections it fits
  double heapsPerSection = 0;
  for (const SectionIndex::Class& c : index->classes) {
    const FillState::MatchIds& match = m_state.pOriginalStudents[size_t(c.representative)].match;
    const auto [it, added] = fitting.try_emplace(match.name, n);
    if (added)
      if (const char* fits = m_state.FitsRow(match)) it->second = size_t(std::count(fits, fits + n, char(1)));
    heapsPerSection += double(it->second) / double(std::max<size_t>(n, 1));
  }
  if (heapsPerSection * std::log2(double(n) + 1) > double(n)) return false;
  m_index = std::move(index);
  return true;
}

void RandomFill::IndexStartPass() {
  SectionIndex& x = *m_index;
  for (SectionIndex::Class& c : x.classes) {
    c.built = c.scanOnly = false;
    c.member.clear();
    c.snapshot.clear();
    c.heap.clear();
  }
  x.used = 0;
}

void RandomFill::IndexReposition(int section) {
  SectionIndex& x = *m_index;
  x.order[size_t(section)] =
      OrderKey(m_state.m_available[size_t(section)], m_state.m_count[size_t(section)], x.nextStamp++);
  ++x.version[size_t(section)];
}

void RandomFill::IndexSyncSections() {
  const std::vector<quint64>& order = m_index->order;
  std::sort(m_state.pSections.begin(), m_state.pSections.end(),
            [&order](int a, int b) { return order[size_t(a)] < order[size_t(b)]; });
}

int RandomFill::IndexBestSection(int pass, int student) {
  FillBalanceFields& fields = m_fields;
  SectionIndex& x = *m_index;
  SectionIndex::Class& c = x.classes[size_t(x.classOf[size_t(student)])];
  const char* fits = m_state.FitsRow(m_state.pOriginalStudents[size_t(student)].match);
  x.rows.clear();
  for (FillBalanceField& f : fields)
    x.rows.push_back(f.HolderRow(f.studentValue[size_t(student)], false, m_state.m_sections.size()));
  const size_t k = x.rows.size();
  const size_t stride = size_t(x.stride);

  // The key of a section for this class, into w: the holder counts, the
  // order's two halves, the version.
  const auto write = [&](quint32* w, int s) {
    for (size_t f = 0; f < k; ++f) w[f] = x.rows[f] ? x.rows[f][s] : 0;
    const quint64 order = x.order[size_t(s)];
    w[k] = quint32(order >> 32);
    w[k + 1] = quint32(order);
    w[k + 2] = x.version[size_t(s)];
  };
  const auto less = [&](const quint32* a, const quint32* b) {
    return std::lexicographical_compare(a, a + k + 2, b, b + k + 2);
  };

  // The heap's order: the smallest key on top.
  const auto greater = [&](quint32 a, quint32 b) { return less(&c.snapshot[b * stride], &c.snapshot[a * stride]); };
  if (!c.built) {
    c.built = true;
    for (int s = 0; s < int(m_state.m_sections.size()); ++s)
      if ((!fits || fits[s]) && !(pass == 0 && m_state.m_available[size_t(s)] == 0)) c.member.push_back(s);
    if (x.used + c.member.size() > x.budget) {
      c.scanOnly = true;
      c.member = {};
    } else {
      x.used += c.member.size();
      c.snapshot.resize(c.member.size() * stride);
      for (size_t slot = 0; slot < c.member.size(); ++slot) {
        write(&c.snapshot[slot * stride], c.member[slot]);
        c.heap.push_back(quint32(slot));
      }
      std::make_heap(c.heap.begin(), c.heap.end(), greater);
    }
  }

  if (c.scanOnly) {
    // The same choice by a walk over every section.
    x.key.resize(2 * stride);
    quint32* best = x.key.data();
    quint32* candidate = best + stride;
    int bestSection = -1;
    for (int s = 0; s < int(m_state.m_sections.size()); ++s) {
      if (pass == 0 && m_state.m_available[size_t(s)] == 0) continue;
      if (fits && !fits[s]) continue;
      write(candidate, s);
      if (bestSection >= 0 && !less(candidate, best)) continue;
      if (m_state.m_rules && !m_state.m_rules->Allow(pass, s)) continue;
      std::swap(best, candidate);
      bestSection = s;
    }
    return bestSection;
  }

  int chosen = -1;
  while (!c.heap.empty()) {
    const quint32 top = c.heap.front();
    const int s = c.member[top];
    quint32* w = &c.snapshot[top * stride];
    if (w[k + 2] != x.version[size_t(s)]) {
      // Changed since pushed: its key only grew; work it out and push again.
      std::pop_heap(c.heap.begin(), c.heap.end(), greater);
      write(w, s);
      std::push_heap(c.heap.begin(), c.heap.end(), greater);
      continue;
    }
    if (pass == 0 && m_state.m_available[size_t(s)] == 0) {
      std::pop_heap(c.heap.begin(), c.heap.end(), greater);
      c.heap.pop_back();
      continue;
    }
    if (m_state.m_rules && !m_state.m_rules->Allow(pass, s)) {
      std::pop_heap(c.heap.begin(), c.heap.end(), greater);
      c.heap.pop_back();
      x.stash.push_back(top);
      continue;
    }
    chosen = s;
    break;
  }
  for (const quint32 slot : x.stash) {
    c.heap.push_back(slot);
    std::push_heap(c.heap.begin(), c.heap.end(), greater);
  }
  x.stash.clear();
  return chosen;
}
