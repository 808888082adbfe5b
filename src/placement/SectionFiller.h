#pragma once
// SectionFiller: the placement engine behind automatic
// distribution. Given the sections of one page and the students taken out of
// the document, it moves each student into one section by one of three fill
// types (random with balancing, alphabetical, home room), honouring house and
// team matching and maximum enrollments, and reports the students it could
// not place. It changes nothing in the document but the sections' contents
// (qvlSectionObject::AddObject).
//
// With UseRules it also honours the document's hard placement rules
// (SectionFillerRules.cpp; docs/placement.md).
//
// What it decides (the order students are taken, the order sections are
// tried, which of equal candidates wins, balancing, matching) is written
// down in docs/placement.md. Rescanning the sections for every student is
// replaced by precomputed match keys, per-section counts of the balancing
// fields' values, stable sorts and, for random fill, a search index of the
// sections (SectionFillerIndex.cpp), and the AddObject calls are made at the
// end of DoFill, box by box, in the order the students were placed (see
// SectionFiller.cpp); the results are the same.
//
// Every fill type other than 1 (alphabetical) and 2 (home room) is random
// fill, over-fill pass included. DoFill reads the sections afresh when it
// starts and then keeps its own counts, so nothing else may change the
// sections or the students while it runs.
//
// Random numbers: the only random step is the shuffle of the students at
// construction (random and home-room fill). It is a Fisher-Yates shuffle of
// the given students (missing entries dropped, given order): for i from n-1
// down to 1, j = random(i + 1), then positions i and j swap. random(bound)
// must return a uniformly distributed whole number in [0, bound). The default
// (an empty RandomBounded) draws from QRandomGenerator::global(), which is
// seeded from system entropy, so two runs differ; SeededRandom(seed) gives
// the reproducible sequence of QRandomGenerator(seed).bounded(bound).

#include "Dictionary.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class qvlRulePageModel;

class SectionFiller {
 public:
  enum eFillType : qint64 { kFillRandom = 0, kFillAlphabetical = 1, kFillHomeRoom = 2 };
  enum eMatchType : qint64 { kMatchNone = 0, kMatchHouse = 1, kMatchTeam = 2, kMatchHouseAndTeam = 3 };
  enum eOverFillAction : qint64 { kOverFillNone = 0, kOverFill = 1 };
  // Capacity that stands for "unlimited" in the capacity check.
  static constexpr qint64 kUnlimitedCapacity = 9999999;

  using SectionList = std::vector<std::shared_ptr<qvlSectionObject>>;
  using StudentList = std::vector<std::shared_ptr<qvlStudentObject>>;
  using ObjectDictionary = Dictionary<std::shared_ptr<zelk_IG_Object>>;
  // A uniformly distributed whole number in [0, bound); bound >= 1.
  using RandomBounded = std::function<quint32(quint32 bound)>;

  // QRandomGenerator(seed).bounded(bound), call after call.
  static RandomBounded SeededRandom(quint32 seed);

  // Four forms: sections and students each as an ordered
  // list or as a dictionary whose values are the objects (values of other
  // kinds are ignored, keys are visited in the dictionary's key order).
  // Missing entries are skipped. random is used only here, for the shuffle.
  SectionFiller(qint64 fillType, qint64 matchType, const SectionList& sections, const StudentList& students,
                bool schedulingForNextYear, RandomBounded random = {});
  template <class SectionT>
  SectionFiller(qint64 fillType, qint64 matchType, const Dictionary<std::shared_ptr<SectionT>>& sections,
                const StudentList& students, bool schedulingForNextYear, RandomBounded random = {})
      : SectionFiller(fillType, matchType, ValuesOf<qvlSectionObject>(sections), students, schedulingForNextYear,
                      std::move(random)) {}
  template <class StudentT>
  SectionFiller(qint64 fillType, qint64 matchType, const SectionList& sections,
                const Dictionary<std::shared_ptr<StudentT>>& students, bool schedulingForNextYear,
                RandomBounded random = {})
      : SectionFiller(fillType, matchType, sections, ValuesOf<qvlStudentObject>(students), schedulingForNextYear,
                      std::move(random)) {}
  template <class SectionT, class StudentT>
  SectionFiller(qint64 fillType, qint64 matchType, const Dictionary<std::shared_ptr<SectionT>>& sections,
                const Dictionary<std::shared_ptr<StudentT>>& students, bool schedulingForNextYear,
                RandomBounded random = {})
      : SectionFiller(fillType, matchType, ValuesOf<qvlSectionObject>(sections), ValuesOf<qvlStudentObject>(students),
                      schedulingForNextYear, std::move(random)) {}

  ~SectionFiller();
  SectionFiller(const SectionFiller&) = delete;
  SectionFiller& operator=(const SectionFiller&) = delete;

  // Runs the fill once: 0 when it ran, 1 when the filler had already run
  // (nothing is done then). overFillAction 1 gives random fill a second pass
  // that fills matching sections beyond their maximum; homeRoomField is read
  // by home-room fill only. Failures of the document objects propagate.
  qint64 DoFill(const QStringList& balancingFields, qint64 overFillAction, const QString& homeRoomField);

  // Makes the fill honour the hard placement rules of model's evaluator, as
  // docs/placement.md describes (pins first, keep-together sets as one unit,
  // keep-apart and keep-out sections not eligible). Call before DoFill; the
  // model must hold the filler's sections and students and outlive DoFill.
  // Without a hard rule in the model the fill is exactly what it is without
  // this call.
  void UseRules(qvlRulePageModel& model);

  // The students not placed, in the order they failed.
  StudentList GetLeftoverStudents() const;
  qint64 CountLeftoverStudents() const { return qint64(pLeftoverStudents.size()); }
  qint64 CountAssignedStudents() const { return pAssignedStudents; }
  // Whether the sections' capacities can hold all students under the match
  // rules (counts taken at construction). Places nothing.
  bool HasSpaceForStudents() const;

  // pSections: the candidate sections in their current order (after the fill,
  // random fill leaves them ordered from the emptiest to the fullest).
  SectionList GetSections() const;
  // pSortedStudents, front to back; students are taken from its end. Before
  // the fill this is the whole placement queue.
  StudentList GetSortedStudents() const;
  // pOriginalStudents: the given students, shuffled for random and home-room
  // fill.
  StudentList GetOriginalStudents() const;
  bool FillRan() const { return pFillRan; }
  // The capacity counts built at construction (section slots and students per
  // match name), in their key order.
  const Dictionary<qint64>& SectionSlotCounts() const { return pSectionSlotCounts; }
  const Dictionary<qint64>& StudentCounts() const { return pStudentCounts; }

  // The match rules of docs/placement.md, on text (used for the capacity check and
  // open to the commands built on the filler).
  static QString GetMatchName(qint64 matchType, const qvlSectionObject* section);
  static QString GetMatchName(qint64 matchType, const qvlStudentObject* student);
  static QString GetBlankMatchName(qint64 matchType);
  // n counts from 1; empty when the name has no such key.
  static QString GetAlternateMatchKey(qint64 matchType, const QString& matchName, qint64 n);
  static qint64 AlternateMatchKeyCount(qint64 matchType);
  static qint64 MatchKeyCount(qint64 matchType);
  static qint64 CountMatchNamesNonBlank(const QString& matchName);
  static bool StudentMatchesSection(qint64 matchType, const qvlStudentObject* student, const qvlSectionObject* section);
  // The capacity counts' arithmetic (AdjustCountsForMatch); does
  // nothing when a table is missing.
  static void AdjustCountsForMatch(const QString& studentKey, const QString& slotKey, Dictionary<qint64>* slotTable,
                                   Dictionary<qint64>* studentTable);
  static qint64 CountSlots(const Dictionary<qint64>* counts);
  static qint64 CountStudents(const Dictionary<qint64>* counts);

  template <class T, class V>
  static std::vector<std::shared_ptr<T>> ValuesOf(const Dictionary<std::shared_ptr<V>>& dictionary) {
    std::vector<std::shared_ptr<T>> values;
    values.reserve(size_t(dictionary.Count()));
    for (const auto& entry : dictionary)
      if (auto object = std::dynamic_pointer_cast<T>(entry.value)) values.push_back(std::move(object));
    return values;
  }

 private:
  // Match names and alternate keys as class numbers: two texts get the same
  // number exactly when they are equal under the standard text comparison.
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
  class TextClasses;
  // A balancing field of one fill. Values are class numbers (TextClasses).
  // holders counts, per value and section, the students with that value,
  // made when first needed from the counts of the students the sections held
  // at the start (atStart).
  struct BalanceField {
    qvlStudentObject::ResolvedField field;  // the field's name, resolved for GetField
    std::unique_ptr<TextClasses> values;
    std::vector<int> studentValue;                              // per student entry
    std::vector<std::vector<std::pair<int, quint32>>> atStart;  // [value] -> (section, holders)
    std::vector<std::vector<quint32>> holders;                  // [value][section]
  };

  void SetupSections(const SectionList& sections);
  void SetupStudents(const StudentList& students, const RandomBounded& random);
  void AddSectionSorted(int section);
  void RandomizeAndSortStudents(const RandomBounded& random);
  void SortStudentsAlphabetical();
  void BuildCounts();
  void BuildSectionSlotCounts();
  void BuildStudentCounts();

  MatchIds MatchIdsForName(const QString& matchName);
  bool Matches(const MatchIds& student, const MatchIds& section) const;
  // For each section entry, whether a student of this match class fits it;
  // null under match type 0 (everyone fits everywhere).
  const char* FitsRow(const MatchIds& student);
  void ReadSection(int section);
  quint32 AvailableSlots(int section) const;
  std::vector<BalanceField> PrepareBalancing(const QStringList& balancingFields);
  // The holders row of a value; null when nobody holds it and make is false.
  quint32* HolderRow(BalanceField& field, int value, bool make);
  int GetBestBalancedSectionPosition(int pass, std::vector<BalanceField>& fields, int student);
  void PlaceStudentsForRandom(int pass, std::vector<BalanceField>& fields);
  void PlaceStudentsForAlpha();
  void PlaceStudentsForHomeRoom(const QString& homeRoomField);
  void ResetLeftoverStudentsForOverFillPlacementPass();
  void Place(int student, int section);
  void FinishFill();

  // The placement rules of a run (SectionFillerRules.cpp); null without
  // hard rules, and then none of these is called.
  struct RuleRun;
  // Starts the student's turn: false when it was already placed or left out
  // with its keep-together set; otherwise the set to move is made current.
  bool RulesBeginTurn(int student);
  // Whether the rules let the current set into section (with room for all
  // of it in pass 0).
  bool RulesAllow(int pass, int section) const;
  // FitsRow of the student's match class, narrowed to the sections the
  // rules allow the current set (RulesAllow, for every section).
  const char* RulesFitsRow(int pass, int student);
  // Places the current set in section, balancing counts included.
  void PlaceCurrent(int section, std::vector<BalanceField>& fields);
  // Leaves the current set out, whole (just student without rules).
  void LeaveOut(int student);
  // Pinned students first, each with its set, into their sections.
  void PlacePinned(int pass, std::vector<BalanceField>& fields);
  std::unique_ptr<RuleRun> m_rules;

  // The search index of random fill (SectionFillerIndex.cpp): the same
  // choices as GetBestBalancedSectionPosition without a walk over every
  // section. Null when the fill cannot use it; then the list is scanned.
  struct SectionIndex;
  // Makes the index when the section list allows it (every section once, in
  // the order of its counts) and it is faster than the walk; false otherwise.
  bool UseIndex(const std::vector<BalanceField>& fields);
  void IndexStartPass();
  // The chosen section entry, or -1 when there is none.
  int IndexBestSection(int pass, std::vector<BalanceField>& fields, int student);
  // A section's count changed: it is taken out of the order and put back.
  void IndexReposition(int section);
  // pSections in the index's order.
  void IndexSyncSections();
  std::unique_ptr<SectionIndex> m_index;
  std::vector<BalanceField> m_noFields;  // the fills that do not balance

  qint64 pFillType = 0;
  qint64 pMatchType = 0;
  bool pSchedulingForNextYear = false;
  bool pFillRan = false;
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

  std::unique_ptr<TextClasses> m_matchClasses;
  int m_blankMatchId = 0;
  // Distinct exact student match names in order of first appearance in
  // pOriginalStudents, with their number of students (for BuildStudentCounts).
  struct NameGroup {
    QString name;
    qint64 students = 0;
  };
  std::vector<NameGroup> m_studentNameGroups;
  // Scratch space of GetBestBalancedSectionPosition.
  mutable std::vector<const quint32*> m_balanceRows;
};
