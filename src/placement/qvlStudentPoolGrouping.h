#pragma once
// Turning a pool of students waiting for a place into new groups: first by
// the values of student fields under each field's grouping options (one
// group per page and key), then every student still waiting into one group
// "Group" per page. The auto-group command runs both on the students it took
// out of the canvas; building a document from an import runs them on the
// students it brought in.
//
// A pool is a plain list the caller owns; the functions take out of it every
// student they put into a group, so a caller can always see who is still
// waiting.

#include "Dictionary.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

namespace zelk_PS {
class FieldGroupingOptionSet;
}
class qvlCanvas;
class qvlGroupObject;
class qvlStudentObject;
class zelk_CompoundUndoAction;

namespace qvlStudentPool {

using StudentPtr = std::shared_ptr<qvlStudentObject>;
using GroupPtr = std::shared_ptr<qvlGroupObject>;

// A field to group by and the rules that turn its values into group names.
struct Field {
  QString name;
  std::shared_ptr<const zelk_PS::FieldGroupingOptionSet> options;
};

// Where the groups land and how the change is recorded.
struct Placement {
  qint64 pageWidth = 1200;                  // the width of the canvas the groups are placed on
  zelk_CompoundUndoAction* undo = nullptr;  // each new group and each page's positions, when given
  bool schedulingForNextYear = false;       // which of a student's values are read
  const TextDictionary* aliases = nullptr;  // field name to the label used in group names
};

// The label a field shows in group names: its alias when it has a non-empty
// one, else the field name.
QString FieldLabel(const QString& fieldName, const TextDictionary* aliases);

// Takes out of the pool every student whose fields all give a key (the
// group's name is the fields' keys joined by ", ") and whose
// scheduling grade level has a page, and puts it into the page's group of
// that key (a new group named by the key). Groups come back page by page,
// each page's groups in the order their keys first turned up, taking the
// pool from its end; every group is on its page's group layer, expanded and
// placed. Nothing happens when there is no field, a field name is blank or a
// field has no options.
std::vector<GroupPtr> ExtractStudentsFromPoolToNewGroups(qvlCanvas& canvas, std::vector<StudentPtr>& pool,
                                                         const std::vector<Field>& fields, const Placement& where);

// Puts every student of the pool into the group "Group" of its grade level's
// page, or of fallbackPage (the page the students came from) when its grade
// level has none, and empties the pool. The groups that received students
// come back in page order. Nothing when some student has no page even so:
// then nothing has changed, the pool included.
std::optional<std::vector<GroupPtr>> MakeGroupsFromRemainingStudentsInPool(qvlCanvas& canvas,
                                                                           std::vector<StudentPtr>& pool,
                                                                           qint64 fallbackPage, const Placement& where);

}  // namespace qvlStudentPool
