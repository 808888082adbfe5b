#pragma once
// The versions commands: save the document's arrangement as a version,
// restore one, rename one, delete one. Each is one undo step named after
// its command. The versions window and quorvel-cli collect the choices and
// call these; nothing here sees a widget. Messages go through
// UserServices. See docs/versions.md.

#include "qvlVersion.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class qvlDocument;

namespace qvlVersions {

inline QString SaveUndoName() { return QStringLiteral("Save Version"); }
inline QString RestoreUndoName() { return QStringLiteral("Restore Version"); }
inline QString RenameUndoName() { return QStringLiteral("Rename Version"); }
inline QString DeleteUndoName() { return QStringLiteral("Delete Version"); }

// The word that names the document as it stands wherever a version name
// is asked for (the comparison); no version may take it.
inline QString CurrentName() { return QStringLiteral("current"); }

// The login name of the person running the program.
QString LoginName();

// Where every student of the document is now, the sections' values, and
// the given name, time (kept to the second, UTC) and login name.
qvlVersion Capture(const qvlDocument& document, const QString& name, const QDateTime& when, const QString& by);

// The refusal for a new name (blank, taken by another version, or the
// word for the current document); empty when the name will do. except
// is the index of a version the name may equal (the one being renamed).
QString NameRefusal(const qvlDocument& document, const QString& name, qint64 except = -1);
QString NoSuchVersionMessage(const QString& name);

struct Outcome {
  bool ok = false;
  QString message;  // the refusal, shown through UserServices
};

// Saves the arrangement under name, at when (the present when invalid), by
// by (the login name when empty).
Outcome Save(qvlDocument& document, const QString& name, const QDateTime& when = {}, const QString& by = {});
Outcome Rename(qvlDocument& document, const QString& oldName, const QString& newName);
Outcome Delete(qvlDocument& document, const QString& name);

struct RestoreOutcome {
  bool ok = false;
  QString message;              // the refusal when not ok
  bool changed = false;         // false when the document already was as saved
  qint64 moved = 0;             // students that changed their place
  QStringList skippedStudents;  // no longer in the document, sorted
  QStringList skippedSections;  // keys no longer in the document, sorted
  // The lines that tell what was skipped; empty when nothing was.
  QString SkippedText() const;
};

// Puts every student the version names and the document still holds back
// where the version had it, and the sections' values back as they were.
// Students added since stay where they are; groups the version had are
// matched by page and name (in order) or made again; a group the restore
// empties that the version did not have goes. The skipped students and
// sections are reported through UserServices as well.
RestoreOutcome Restore(qvlDocument& document, const QString& name);

}  // namespace qvlVersions
