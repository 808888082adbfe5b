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
// (FillRules; docs/placement.md).
//
// It is the front of a few parts: FillState (the run's sections, students,
// match classes and counts, and their set-up), RandomFill with its search
// index (RandomFillIndex.cpp), AlphabeticalFill, HomeRoomFill and FillRules.
//
// What it decides (the order students are taken, the order sections are
// tried, which of equal candidates wins, balancing, matching) is written
// down in docs/placement.md. Rescanning the sections for every student is
// replaced by precomputed match keys, per-section counts of the balancing
// fields' values, stable sorts and, for random fill, a search index of the
// sections (RandomFillIndex.cpp), and the AddObject calls are made at the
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

class FillState;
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
  qint64 CountLeftoverStudents() const;
  qint64 CountAssignedStudents() const;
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
  const Dictionary<qint64>& SectionSlotCounts() const;
  const Dictionary<qint64>& StudentCounts() const;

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
  // The run's sections, students and counts; the fills and the rules work
  // on it (FillState.h).
  std::unique_ptr<FillState> m_state;
  bool pFillRan = false;
};
