#include "AlphabeticalFill.h"

#include "FillRules.h"
#include "FillState.h"

#include <algorithm>

void AlphabeticalFill::Run() {
  if (m_state.m_rules) m_state.m_rules->PlacePinned(0, m_noFields, [](int) {});
  // Alphabetical fill never reorders the sections, and a section that is
  // full or does not fit a match name stays so for the whole fill. So each
  // match name keeps the place in the list before which no section can take
  // its students, and the search starts there.
  std::vector<size_t> firstOpen(
      m_state.pMatchType == SectionFiller::kMatchNone ? 1 : size_t(m_state.m_matchClasses.Count()), 0);
  while (!m_state.pSortedStudents.empty()) {
    const int student = m_state.pSortedStudents.back();
    m_state.pSortedStudents.pop_back();
    if (m_state.m_rules && !m_state.m_rules->BeginTurn(student)) continue;
    const FillState::MatchIds& match = m_state.pOriginalStudents[size_t(student)].match;
    const char* fits = m_state.FitsRow(match);
    size_t& from = firstOpen[m_state.pMatchType == SectionFiller::kMatchNone ? 0 : size_t(match.name)];
    const auto open = [&](int s) { return m_state.m_available[size_t(s)] > 0 && (!fits || fits[s]); };
    while (from < m_state.pSections.size() && !open(m_state.pSections[from])) ++from;
    const auto start = m_state.pSections.begin() + qsizetype(from);
    const auto first = m_state.m_rules ? std::find_if(start, m_state.pSections.end(),
                                                      [&](int s) { return open(s) && m_state.m_rules->Allow(0, s); })
                                       : start;
    if (first == m_state.pSections.end())
      m_state.LeaveOut(student);
    else if (m_state.m_rules)
      m_state.m_rules->PlaceCurrent(*first, m_noFields);
    else
      m_state.Place(student, *first);
  }
}
