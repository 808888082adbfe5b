#pragma once
// What one run of SectionFiller knows and keeps: its sections and students
// as entries, the match names as class numbers, the counts the fill keeps
// instead of reading the boxes, the queue and the leftovers. The fills
// (RandomFill, AlphabeticalFill, HomeRoomFill) and the placement rules
// (FillRules) work on it; SectionFiller owns it. See SectionFiller.cpp for
// how the counts stand for the boxes.

#include "FillTextClasses.h"
#include "SectionFiller.h"

#include <memory>
#include <vector>

class FillRules;

class FillState {
 public:
  // Match names and alternate keys as class numbers (FillTextClasses).
  struct MatchIds {
    int name = 0;
    int alt1 = 0;
    int alt2 = 0;
    bool blank = false;  // the name equals the blank match name
    int nonBlankParts = 0;
  };
  // A distinct section object; its changing counts live in m_count and
  // m_available, next to each other for the placement scans.
  struct SectionEntry {
    std::shared_ptr<qvlSectionObject> object;
    MatchIds match;
    bool validMax = false;
    qint64 allSlots = 0;
    std::vector<int> placed;  // students placed here, in the order placed (added by FinishFill)
  };
  struct StudentEntry {
    std::shared_ptr<qvlStudentObject> object;
    MatchIds match;
    int matchNameGroup = 0;  // index into m_studentNameGroups
  };
  // Distinct exact student match names in order of first appearance in
  // pOriginalStudents, with their number of students (for BuildStudentCounts).
  struct NameGroup {
    QString name;
    qint64 students = 0;
  };

  FillState(qint64 fillType, qint64 matchType, bool schedulingForNextYear);
  ~FillState();
  FillState(const FillState&) = delete;
  FillState& operator=(const FillState&) = delete;

  void SetupSections(const SectionFiller::SectionList& sections);
  void SetupStudents(const SectionFiller::StudentList& students, const SectionFiller::RandomBounded& random);
  void BuildCounts();

  // The match name of a house and a team under matchType (docs/placement.md).
  static QString MatchNameFromParts(qint64 matchType, const QString& house, const QString& team);
  MatchIds MatchIdsForName(const QString& matchName);
  bool Matches(const MatchIds& student, const MatchIds& section) const;
  // For each section entry, whether a student of this match class fits it;
  // null under match type 0 (everyone fits everywhere).
  const char* FitsRow(const MatchIds& student);
  // What the filler keeps of a section: its match name, maximum and count.
  void ReadSection(int section);
  // CountAvailableSlots of the section as the fill leaves it.
  quint32 AvailableSlots(int section) const;
  // Puts section into pSections after the sections no fuller than it (full
  // sections at the end).
  void AddSectionSorted(int section);
  void Place(int student, int section);
  // Leaves the student out (with its keep-together set under the rules).
  void LeaveOut(int student);
  // The AddObject calls, box by box.
  void FinishFill();

  qint64 pFillType = 0;
  qint64 pMatchType = 0;
  bool pSchedulingForNextYear = false;
  qint64 pAssignedStudents = 0;
  Dictionary<qint64> pSectionSlotCounts;
  Dictionary<qint64> pStudentCounts;

  std::vector<SectionEntry> m_sections;   // one entry per distinct section object
  std::vector<qint64> m_count;            // CountContainedObjects, kept by the fill
  std::vector<quint32> m_available;       // CountAvailableSlots, kept by the fill
  std::vector<std::vector<char>> m_fits;  // FitsRow by student match-name class
  std::vector<int> pSections;             // the section order, as entries of m_sections
  std::vector<StudentEntry> pOriginalStudents;
  std::vector<int> pSortedStudents;  // entries of pOriginalStudents; taken from the end
  std::vector<int> pLeftoverStudents;

  FillTextClasses m_matchClasses;
  int m_blankMatchId = 0;
  std::vector<NameGroup> m_studentNameGroups;
  // The placement rules of the run; null without hard rules.
  std::unique_ptr<FillRules> m_rules;

 private:
  void RandomizeAndSortStudents(const SectionFiller::RandomBounded& random);
  void SortStudentsAlphabetical();
  void BuildSectionSlotCounts();
  void BuildStudentCounts();
};
