/*
 * Fills sections by matching room text. Pinned students go first, because their callback can move
 * sections within pSections, and the room table takes its order from that list afterwards. The
 * queue is then emptied from its back, each student being placed or left out.
 */
#include "HomeRoomFill.h"

#include "FillRules.h"
#include "FillState.h"
#include "TextUtil.h"

#include <algorithm>

void HomeRoomFill::Run(const QString& homeRoomField) {
  if (m_state.m_rules) {
    m_state.m_rules->PlacePinned(1, m_noFields, [this](int section) {
      // The sections stay ordered by how full they are.
      std::vector<int>& sections = m_state.pSections;
      const auto at = std::find(sections.begin(), sections.end(), section);
      if (at != sections.end()) {
        sections.erase(at);
        m_state.AddSectionSorted(section);
      }
    });
  }
  // The first section of each trimmed room, in section order.
  FillTextClasses rooms;
  std::vector<int> firstWithRoom;
  for (int s : m_state.pSections) {
    const int room = rooms.Add(Text::Trim(m_state.m_sections[size_t(s)].object->GetRoom()));
    // Add numbers new rooms from 0 upwards, so a number equal to the size means a first sighting:
    // rooms A, B, A give 0, 1, 0, and the third section is skipped.
    if (room == int(firstWithRoom.size())) firstWithRoom.push_back(s);
  }
  while (!m_state.pSortedStudents.empty()) {
    const int student = m_state.pSortedStudents.back();
    m_state.pSortedStudents.pop_back();
    if (m_state.m_rules && !m_state.m_rules->BeginTurn(student)) continue;
    const QString value = Text::Trim(
        m_state.pOriginalStudents[size_t(student)].object->GetField(homeRoomField, m_state.pSchedulingForNextYear));
    // A blank value must not reach Find, since sections without a room are numbered too and would
    // match it.
    const int room = value.isEmpty() ? -1 : rooms.Find(value);
    if (room < 0 || (m_state.m_rules && !m_state.m_rules->Allow(1, firstWithRoom[size_t(room)])))
      m_state.LeaveOut(student);
    else if (m_state.m_rules)
      m_state.m_rules->PlaceCurrent(firstWithRoom[size_t(room)], m_noFields);
    else
      m_state.Place(student, firstWithRoom[size_t(room)]);
  }
}
