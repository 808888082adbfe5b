/*
 * Takes snapshots of a document's canvas as named versions and manages the document's version
 * list. Save, Rename and Delete follow one path: stop with a beep while the canvas is missing or
 * occupied, check the names, record the list for undo, and only then change it. Capture reads
 * pages, sections, groups, loose students and placement rules without changing the document; Save
 * appends what it returns. A refused name is both shown to the user and returned in the Outcome.
 */
#include "qvlVersionCommands.h"

#include "qvlVersionsInternal.h"

#include "TextUtil.h"
#include "UserServices.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlGroupObject.h"
#include "qvlPlacementRules.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_IG_CanvasPage.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_PS_SectionData.h"

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif
#include <QDir>
#include <QHash>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace qvlVersions {

namespace Internal {

qvlCanvas* CanvasOf(const qvlDocument& document) { return dynamic_cast<qvlCanvas*>(document.Canvas()); }

// A missing canvas counts as busy, so a caller that gets past this check may use the canvas
// pointer without testing it again.
bool Busy(const qvlCanvas* canvas) {
  if (canvas && !canvas->IsRunningThreadedTask() && !canvas->IsWaiting()) return false;
  Beep();
  return true;
}

}  // namespace Internal

using Internal::Busy;
using Internal::CanvasOf;

namespace {

Outcome Refuse(const QString& message) {
  ShowMessage(message);
  return {false, message};
}

// Records the list as it is, so undo gives it back.
void RecordList(qvlDocument& document, const QString& undoName) {
  if (qvlCanvas* canvas = CanvasOf(document)) {
    // The action copies the list's state while it is being constructed, so this must run before
    // the list changes; run afterwards, undo would give back the changed list.
    canvas->AddActionToUndoCenter(
        std::make_shared<zelk_SimpleUndoAction>(undoName, zelk_UndoActionCore::kChange, document.pVersions));
    canvas->SetDirty(true);
  }
}

// Contained objects that are not students are skipped. std::unique drops only neighbouring
// repeats, so the sort has to come first: 7, 3, 7 becomes 3, 7, 7 and then 3, 7. The same students
// in another order give the same list.
std::vector<qint64> SortedIds(const qvlContainerObject& box) {
  std::vector<qint64> ids;
  ids.reserve(size_t(box.CountContainedObjects()));
  box.ForEachContainedObject([&ids](const qvlObject* o) {
    if (const auto* s = dynamic_cast<const qvlStudentObject*>(o)) ids.push_back(s->GetStudentID());
  });
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

// The students' positions as an undoable object: the live form reads and
// moves the students, a copy keeps the numbers.
}  // namespace

QString LoginName() {
  // The first variable with visible text wins; one that holds only spaces is trimmed to nothing
  // and passed over.
  for (const char* name : {"USER", "LOGNAME", "USERNAME"}) {
    const QString v = Text::Trim(qEnvironmentVariable(name));
    if (!v.isEmpty()) return v;
  }
  // Without the environment's word for it, the system's account of the
  // running user; the home folder's name only as a last resort.
#ifdef Q_OS_UNIX
  if (const passwd* account = getpwuid(geteuid()); account && account->pw_name && *account->pw_name)
    return QString::fromLocal8Bit(account->pw_name);
#endif
  return QDir::home().dirName();
}

qvlVersion Capture(const qvlDocument& document, const QString& name, const QDateTime& when, const QString& by) {
  qvlVersion version;
  version.name = Text::Trim(name);
  const QDateTime utc = when.toUTC();
  // Cuts the time down to whole seconds: 10:15:30.250 loses 250 ms and becomes 10:15:30.000.
  version.saved = utc.addMSecs(-utc.time().msec());
  version.savedBy = by;
  const qvlCanvas* canvas = CanvasOf(document);
  // Without a canvas the version carries just its name, time and author, and no pages.
  if (!canvas) return version;
  version.rules = canvas->PlacementRules();
  for (qint64 p = 1; p <= canvas->CountPages(); ++p) {
    qvlVersionPage page;
    // A page whose document page is missing is still appended, so page p sits at index p - 1.
    if (const auto documentPage = canvas->GetDocumentPage(p)) page.name = documentPage->GetName();
    for (qint64 n = 1; n <= canvas->CountObjects(p, qvlCanvas::kSectionsLayer); ++n) {
      const auto box = canvas->GetSectionForPage(p, n);
      if (!box) continue;
      qvlVersionSection section;
      section.key = box->GetKey();
      if (const auto& data = box->GetSectionData()) section.values = data->CopySection();
      section.students = SortedIds(*box);
      page.sections.push_back(std::move(section));
    }
    for (qint64 n = 1; n <= canvas->CountObjects(p, qvlCanvas::kGroupsLayer); ++n) {
      const auto box = canvas->GetGroupForPage(p, n);
      if (!box) continue;
      // A group also keeps its position and expanded state, whereas a section is stored by key,
      // values and students alone.
      page.groups.push_back({box->GetGroupName(), box->Left(), box->Top(), box->IsExpanded(), SortedIds(*box)});
    }
    for (qint64 n = 1; n <= canvas->CountObjects(p, qvlCanvas::kStudentsLayer); ++n)
      if (const auto s = canvas->GetStudentForPage(p, n))
        page.loose.push_back({s->GetStudentID(), s->Left(), s->Top()});
    version.pages.push_back(std::move(page));
  }
  return version;
}

QString NoSuchVersionMessage(const QString& name) {
  return QStringLiteral("There is no version named \"%1\".").arg(Text::Trim(name));
}

// Empty text means the name can be used. The version at index except does not count as a clash,
// which lets Rename accept the name a version already has.
QString NameRefusal(const qvlDocument& document, const QString& name, qint64 except) {
  const QString trimmed = Text::Trim(name);
  if (trimmed.isEmpty()) return QStringLiteral("Please enter a name for the version.");
  if (Text::Equals(trimmed, CurrentName()))
    return QStringLiteral("\"%1\" stands for the document as it is now; please choose another name.").arg(trimmed);
  const qint64 taken = document.pVersions->IndexOf(trimmed);
  if (taken >= 0 && taken != except)
    return QStringLiteral("There is already a version named \"%1\"; please choose another name.").arg(trimmed);
  return {};
}

Outcome Save(qvlDocument& document, const QString& name, const QDateTime& when, const QString& by) {
  qvlCanvas* canvas = CanvasOf(document);
  if (Busy(canvas)) return {};
  if (const QString refusal = NameRefusal(document, name); !refusal.isEmpty()) return Refuse(refusal);
  // An invalid time stands for the present moment, and an empty by for the login name.
  auto version = std::make_shared<qvlVersion>(Capture(
      document, name, when.isValid() ? when : QDateTime::currentDateTimeUtc(), by.isEmpty() ? LoginName() : by));
  RecordList(document, SaveUndoName());
  document.pVersions->Append(std::move(version));
  return {true, {}};
}

Outcome Rename(qvlDocument& document, const QString& oldName, const QString& newName) {
  if (Busy(CanvasOf(document))) return {};
  const qint64 index = document.pVersions->IndexOf(oldName);
  if (index < 0) return Refuse(NoSuchVersionMessage(oldName));
  if (const QString refusal = NameRefusal(document, newName, index); !refusal.isEmpty()) return Refuse(refusal);
  auto renamed = std::make_shared<qvlVersion>(*document.pVersions->Items()[size_t(index)]);
  renamed->name = Text::Trim(newName);
  // Changing "Draft" to " Draft " ends here: the trimmed name is the stored one, so the call
  // succeeds without an undo step.
  if (renamed->name == document.pVersions->Items()[size_t(index)]->name) return {true, {}};
  RecordList(document, RenameUndoName());
  document.pVersions->Replace(index, std::move(renamed));
  return {true, {}};
}

Outcome Delete(qvlDocument& document, const QString& name) {
  if (Busy(CanvasOf(document))) return {};
  const qint64 index = document.pVersions->IndexOf(name);
  // An unknown name is refused before anything is recorded, so a failed delete neither adds an
  // undo step nor marks the canvas dirty.
  if (index < 0) return Refuse(NoSuchVersionMessage(name));
  RecordList(document, DeleteUndoName());
  document.pVersions->Remove(index);
  return {true, {}};
}

}  // namespace qvlVersions
