// Restore against the version it restores, on random changes: after random
// moves (between sections, groups and loose places), groups made and
// removed (several of one name), students deleted and added and section
// values changed, every student the version names that is still there is
// where the version has it, every student added since is where it was, the
// sections hold the version's values, and undo and redo give back the
// document's file text exactly.

#include "TestRunner.h"
#include "VersionsFixture.h"
#include "qvlVersionCommands.h"

#include <QHash>
#include <QTest>

#include <map>
#include <random>

using namespace VersionsTest;
namespace V = qvlVersions;

namespace {

// Two pages with four sections, three groups and twenty students each, together with the random
// steps that change them. All choices draw on one generator, so a seed named in a failure message
// repeats the run; adding or removing a draw changes everything that comes after it.
struct RandomSchool {
  std::unique_ptr<qvlDocument> document;
  qvlCanvas* canvas = nullptr;
  std::vector<StudentPtr> students;  // every student ever made, deleted ones too
  std::mt19937 random;
  // IDs only go up. The test uses this to tell students added after the save from those made
  // before it.
  qint64 nextId = 1;

  explicit RandomSchool(unsigned seed) : random(seed) {
    UseFixedMeasurer();
    document = qvlNewDocument();
    canvas = static_cast<qvlCanvas*>(document->Canvas());
    for (const char* grade : {"7", "8"}) {
      const QString g = QString::fromLatin1(grade);
      canvas->AddPage(std::make_shared<qvlCanvasPage>(g, g));
      for (int k = 1; k <= 4; ++k) {
        auto record = std::make_shared<zelk_PS::SectionData>(QStringLiteral("C%1").arg(k), g);
        record->SetGradeLevel(g);
        record->SetRoom(QStringLiteral("R%1").arg(k));
        auto box = qvlSectionObject::Create(k * 200, 100, record);
        canvas->AddSection(box, zelk_IG_Canvas::kDoNotNotify);
      }
      const qint64 page = canvas->PageNumberForGradeLevel(g);
      // Two groups of one name on each page, so that a restore cannot go by the name alone.
      for (const char* name : {"Group", "Group", "Other"}) NewGroup(page, QString::fromLatin1(name));
      for (int i = 0; i < 20; ++i) Place(NewStudent(g), page);
    }
  }

  // A number from 0 to n - 1. n has to be above 0, since the remainder of a division by zero is
  // undefined.
  qint64 Pick(qint64 n) { return qint64(random() % quint64(n)); }

  // Makes a student and remembers it, but puts it nowhere; Place does that. With five last and
  // three first names the pairs repeat every 15 IDs: students 1 and 16 are both L1, F1.
  StudentPtr NewStudent(const QString& grade) {
    auto fields = std::make_shared<TextDictionary>();
    const qint64 id = nextId++;
    fields->Set(QStringLiteral("STUDENT_NUMBER"), QStringLiteral("S%1").arg(id));
    // Few names, so equal rows are common.
    fields->Set(QStringLiteral("LAST_NAME"), QStringLiteral("L%1").arg(id % 5));
    fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("F%1").arg(id % 3));
    auto s = qvlStudentObject::Create(0, 0, id, 1 + int(id % 2), grade, {}, {}, fields);
    students.push_back(s);
    return s;
  }
  std::shared_ptr<qvlGroupObject> NewGroup(qint64 page, const QString& name) {
    auto group = qvlGroupObject::Create(Pick(900), Pick(900), name);
    group->SetExpanded(Pick(2) == 0);
    canvas->AddGroup(group, page, zelk_IG_Canvas::kDoNotNotify);
    return group;
  }
  // Sections first, then groups, which the canvas numbers from 1. The list is built anew on each
  // call, as groups come and go.
  std::vector<std::shared_ptr<qvlCollapsableContainerObject>> Boxes(qint64 page) const {
    std::vector<std::shared_ptr<qvlCollapsableContainerObject>> boxes;
    for (const auto& s : canvas->GetSectionsForPage(page)) boxes.push_back(s);
    for (qint64 n = 1; n <= canvas->CountGroupsForPage(page); ++n) boxes.push_back(canvas->GetGroupForPage(page, n));
    return boxes;
  }
  // Into a box of the page, or loose on it.
  void Place(const StudentPtr& s, qint64 page) {
    // The student must not be anywhere yet: it is either new or has been through Take. With four
    // sections and three groups, k runs from 0 to 8, where 0 to 6 choose a box and 7 and 8 a loose
    // place.
    const auto boxes = Boxes(page);
    const qint64 k = Pick(qint64(boxes.size()) + 2);
    if (k < qint64(boxes.size())) {
      boxes[size_t(k)]->AddObject(s);
      return;
    }
    // Move takes a distance, so subtracting the present position puts the student at a point from
    // 0 to 899 each way.
    s->Move(Pick(900) - s->Left(), Pick(900) - s->Top());
    canvas->AddObject(page, qvlCanvas::kStudentsLayer, s, zelk_IG_Canvas::kDoNotNotify);
  }
  // The page and place of a student on the canvas, or nothing.
  std::optional<std::pair<qint64, QString>> Where(const qvlStudentObject* s) const {
    // The text holds all that a restore has to bring back: the key for a section; name, number,
    // position and open state for a group; the position for a loose student. The order of students
    // inside a box is not part of it.
    for (qint64 p = 1; p <= canvas->CountPages(); ++p) {
      for (const auto& box : canvas->GetSectionsForPage(p))
        if (box->PositionOf(s)) return std::pair{p, box->GetKey()};
      QHash<QString, int> seen;
      for (qint64 n = 1; n <= canvas->CountGroupsForPage(p); ++n) {
        const auto g = canvas->GetGroupForPage(p, n);
        // Numbers groups of the same name on the page from 0: Group, Other, Group become #0, #0,
        // #1. The count goes up before the student is looked for, so groups without the student
        // are numbered too.
        const int k = seen[g->GetGroupName()]++;
        if (g->PositionOf(s))
          return std::pair{p, QStringLiteral("group %1 #%2 at %3,%4 %5")
                                  .arg(g->GetGroupName())
                                  .arg(k)
                                  .arg(g->Left())
                                  .arg(g->Top())
                                  .arg(g->IsExpanded())};
      }
      for (qint64 n = 1; n <= canvas->CountObjects(p, qvlCanvas::kStudentsLayer); ++n)
        if (canvas->GetObject(p, qvlCanvas::kStudentsLayer, n).get() == s)
          return std::pair{p, QStringLiteral("loose %1,%2").arg(s->Left()).arg(s->Top())};
    }
    return std::nullopt;
  }
  // Looks through the boxes of both pages, where a position of 0 means not in this one. A student
  // still known to the canvas after that was loose and is deleted from it.
  void Take(const StudentPtr& s) {
    for (qint64 p = 1; p <= canvas->CountPages(); ++p)
      for (const auto& box : Boxes(p))
        if (const qint64 n = box->PositionOf(s.get())) box->RemoveObject(n);
    if (canvas->GetObjectHierarchyInfo(s.get())) canvas->DeleteObject(s.get(), zelk_IG_Canvas::kDoNotNotify);
  }
  std::vector<StudentPtr> OnCanvas() const {
    std::vector<StudentPtr> list;
    for (const auto& s : students)
      if (Where(s.get())) list.push_back(s);
    return list;
  }

  // Makes one random change: three times in seven a move, otherwise one of the other four kinds.
  // Sections are neither added nor removed, so each page keeps its four.
  void Change() {
    const qint64 page = 1 + Pick(2);
    // Never empty: a run starts with 40 students and makes 25 changes, each deleting at most one,
    // so at least 15 are left to pick from. The list has its own shared pointers, which keep a
    // student alive while it is on no page.
    const auto present = OnCanvas();
    switch (Pick(7)) {
      case 0:
      case 1:
      case 2: {  // a move
        const auto& s = present[size_t(Pick(qint64(present.size())))];
        Take(s);
        // The page was drawn without regard to where the student was, so a move may lead to the
        // other page or back into the same box.
        Place(s, page);
        break;
      }
      case 3: {  // a group goes, its students loose
        if (canvas->CountGroupsForPage(page) == 0) break;
        const auto g = canvas->GetGroupForPage(page, 1 + Pick(canvas->CountGroupsForPage(page)));
        // The students come out before the group is deleted, so that they stay on the page as
        // loose students.
        for (const auto& o : g->TakeObjects(false)) {
          auto s = std::dynamic_pointer_cast<qvlStudentObject>(o);
          canvas->AddObject(page, qvlCanvas::kStudentsLayer, s, zelk_IG_Canvas::kDoNotNotify);
        }
        canvas->DeleteObject(page, g.get(), zelk_IG_Canvas::kDoNotNotify);
        break;
      }
      case 4:  // a group is made, or one moves
        // A page without groups always gets a new one here.
        if (Pick(2) == 0 && canvas->CountGroupsForPage(page) > 0) {
          const auto g = canvas->GetGroupForPage(page, 1 + Pick(canvas->CountGroupsForPage(page)));
          // A shift by 0 to 49 each way, not a new position. Where has the position in its text,
          // so a shifted group counts as a change for each student in it.
          g->Move(Pick(50), Pick(50));
        } else {
          NewGroup(page, Pick(2) ? QStringLiteral("Group") : QStringLiteral("New"));
        }
        break;
      case 5:  // a student deleted, or one added
        if (Pick(2) == 0) {
          const auto& s = present[size_t(Pick(qint64(present.size())))];
          Take(s);
          canvas->AddStudentToDeletedStudents(s);
        } else {
          Place(NewStudent(canvas->GetDocumentPage(page)->GetName()), page);
        }
        break;
      default: {  // a section's values
        const auto sections = canvas->GetSectionsForPage(page);
        // The drawn room can be the one the section already has, in which case nothing changes.
        sections[size_t(Pick(qint64(sections.size())))]->GetSectionData()->SetRoom(
            QStringLiteral("R%1").arg(Pick(100)));
        break;
      }
    }
  }
};

}  // namespace

class VersionRestoreRandomTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Each of the 40 seeds makes ten changes, saves, makes fifteen more and restores. The first ten
  // see to it that the version is not just the neat starting state.
  void restoreMatchesTheVersion() {
    for (unsigned seed = 1; seed <= 40; ++seed) {
      RandomSchool school(seed);
      Messages shown;
      for (int i = 0; i < 10; ++i) school.Change();
      // Places by student ID at the time of the save. A student deleted by then has an entry
      // without a place.
      std::map<qint64, std::optional<std::pair<qint64, QString>>> saved;
      for (const auto& s : school.students) saved[s->GetStudentID()] = school.Where(s.get());
      std::map<QString, QString> rooms;
      for (qint64 p = 1; p <= 2; ++p)
        for (const auto& box : school.canvas->GetSectionsForPage(p))
          rooms[box->GetKey()] = box->GetSectionData()->Room();
      // The next free ID marks the border: lower IDs existed at the save, this one and higher ones
      // came later.
      const qint64 before = school.nextId;
      QVERIFY(V::Save(*school.document, QStringLiteral("v"), {}, QStringLiteral("t")).ok);
      for (int i = 0; i < 15; ++i) school.Change();
      // Has to be taken after the last change and before Restore, as it is what the added students
      // are held against.
      std::map<qint64, std::optional<std::pair<qint64, QString>>> added;
      for (const auto& s : school.students)
        if (s->GetStudentID() >= before) added[s->GetStudentID()] = school.Where(s.get());
      const QString textBefore = school.document->CreateFileContents();

      const auto restored = V::Restore(*school.document, QStringLiteral("v"));
      QVERIFY(restored.ok);
      for (const auto& s : school.students) {
        const qint64 id = s->GetStudentID();
        const auto now = school.Where(s.get());
        if (id >= before) {
          // For a student in a group this includes the group's number, position and open state.
          // One that was added and deleted again has no place on either side and must stay away.
          QVERIFY2(now == added[id], qPrintable(QStringLiteral("seed %1: added student %2 moved").arg(seed).arg(id)));
        } else if (now && saved[id]) {
          // Only students that are on the canvas now and were there at the save have two places to
          // compare.
          QVERIFY2(now == saved[id], qPrintable(QStringLiteral("seed %1: student %2 is at %3 %4, saved at %5 %6")
                                                    .arg(seed)
                                                    .arg(id)
                                                    .arg(now->first)
                                                    .arg(now->second)
                                                    .arg(saved[id]->first)
                                                    .arg(saved[id]->second)));
        } else {
          QVERIFY2(!now || !saved[id], qPrintable(QStringLiteral("seed %1: student %2").arg(seed).arg(id)));
        }
      }
      for (qint64 p = 1; p <= 2; ++p)
        for (const auto& box : school.canvas->GetSectionsForPage(p))
          QCOMPARE(box->GetSectionData()->Room(), rooms[box->GetKey()]);
      const QString textAfter = school.document->CreateFileContents();
      // Undo is tried only if Restore reports a change. A single Undo must bring back the whole
      // text from before, so the restore has to be one step, and a single Redo the whole text
      // after it. The texts are compared in full, with nothing taken out.
      if (restored.changed) {
        QVERIFY(school.canvas->Undo());
        QVERIFY2(school.document->CreateFileContents() == textBefore, qPrintable(QString::number(seed)));
        QVERIFY(school.canvas->Redo());
        QVERIFY2(school.document->CreateFileContents() == textAfter, qPrintable(QString::number(seed)));
      }
    }
  }
};

QVL_TEST_CLASS(VersionRestoreRandomTest)
#include "tst_VersionRestoreRandom.moc"
