#pragma once
// The read-only questions about a document canvas: the objects, counts and
// students of its pages, the sections in a chosen order, the change reports
// and the lists the find commands show. Each answer is walked on demand from
// the canvas's public state; nothing is cached.

#include "Dictionary.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <unordered_set>
#include <vector>

namespace zelk_PS {
class SectionData;
class SectionDataSet;
}  // namespace zelk_PS
class CourseInfo;
class StudentLocationInfo;
class qvlCanvas;
class qvlCollapsableContainerObject;
class qvlGroupObject;
class qvlObject;
class qvlSectionObject;
class qvlStudentObject;
class zelk_IG_Boundary;
class zelk_IG_ObjectInterface;

namespace qvlCanvasQueries {
using SectionPtr = std::shared_ptr<qvlSectionObject>;
using StudentPtr = std::shared_ptr<qvlStudentObject>;
using GroupPtr = std::shared_ptr<qvlGroupObject>;
using RecordPtr = std::shared_ptr<zelk_PS::SectionData>;
using RecordDictionary = Dictionary<RecordPtr>;

// The n-th object (from 1) of a page's layer as what that layer holds; null
// for a missing place or another kind of object.
SectionPtr SectionAt(const qvlCanvas& c, qint64 page, qint64 n);
GroupPtr GroupAt(const qvlCanvas& c, qint64 page, qint64 n);
StudentPtr StudentAt(const qvlCanvas& c, qint64 page, qint64 n);
std::shared_ptr<qvlCollapsableContainerObject> BoxAt(const qvlCanvas& c, qint64 page, qint64 layer, qint64 n);

// ---- counts
// The loose students of a page, and those listed in its groups and sections
// as asked.
quint32 CountStudents(const qvlCanvas& c, qint64 page, bool withGroups, bool withSections);
// The selected loose students of a page; with withContained also the picked
// rows of its boxes, a selected group counting whole with
// wholeSelectedGroups.
quint32 CountSelectedStudents(const qvlCanvas& c, qint64 page, bool withContained, bool wholeSelectedGroups);
quint32 CountSelectedAssignedStudents(const qvlCanvas& c, qint64 page);
// The seats of a page's sections, all or open; someInvalid (when given) is
// set when a section's maximum is not a number.
quint32 CountAllSectionSlots(const qvlCanvas& c, qint64 page, bool* someInvalid);
quint32 CountOpenSectionSlots(const qvlCanvas& c, qint64 page, bool* someInvalid);
quint32 CountFilledSectionSpots(const qvlCanvas& c, qint64 page);
// Every student of every page, and the deleted ones.
qint64 CountAllStudentsIncludingDeleted(const qvlCanvas& c);

// ---- sections
std::vector<SectionPtr> SectionsOfPage(const qvlCanvas& c, qint64 page);
std::vector<SectionPtr> SectionsOfAllPages(const qvlCanvas& c);
std::vector<SectionPtr> SelectedSections(const qvlCanvas& c, qint64 page);
// A page's sections by course (then section number), room, teacher, house
// or team; numbers that start with a digit compare by value.
std::vector<SectionPtr> SortedSections(const qvlCanvas& c, qint64 page, int sortType);
// The distinct non-blank course (section) numbers of a page, sorted.
QStringList CourseNumbers(const qvlCanvas& c, qint64 page);
QStringList SectionNumbers(const qvlCanvas& c, qint64 page);
std::vector<CourseInfo> CourseInfos(const qvlCanvas& c, qint64 page);
// The records of every section box and every dependent-only section.
std::shared_ptr<zelk_PS::SectionDataSet> FullSectionSet(const qvlCanvas& c);
zelk_IG_Boundary SectionsBoundary(const qvlCanvas& c, qint64 page);

// ---- change reports of one page; null for a missing page
std::shared_ptr<RecordDictionary> AddedSections(const qvlCanvas& c, qint64 page);
std::shared_ptr<RecordDictionary> ModifiedSections(const qvlCanvas& c, qint64 page);
std::shared_ptr<std::vector<RecordPtr>> DeletedSections(const qvlCanvas& c, qint64 page);
std::shared_ptr<std::vector<StudentPtr>> DeletedStudents(const qvlCanvas& c, qint64 page);

// ---- students
// Every student of a page: those in sections (section order, then row
// order), then those in groups, then the loose ones.
std::vector<StudentPtr> AllStudentsOfPage(const qvlCanvas& c, qint64 page);
// The database ids of the students on the pages (not the deleted ones).
std::unordered_set<qint64> HeldStudentIDs(const qvlCanvas& c);
// Whether a section or group box of any page lists student.
bool IsStudentContained(const qvlCanvas& c, const qvlStudentObject* student);
bool SelectedBoxContainsStudents(const qvlCanvas& c, qint64 page);
// The students of a page by name, each with where it is (itself when loose).
std::vector<StudentLocationInfo> StudentLocationInfos(const qvlCanvas& c, qint64 page);
// Where the picked rows of a page's boxes are.
zelk_IG_Boundary PickedRowsBoundary(const qvlCanvas& c, qint64 page);
// The first document object of the page (layers 1 to 3, in order) whose
// repaint area meets area, other than except.
std::shared_ptr<qvlObject> ObjectIntersecting(const qvlCanvas& c, qint64 page, const zelk_IG_Boundary* area,
                                              const zelk_IG_ObjectInterface* except);
}  // namespace qvlCanvasQueries
