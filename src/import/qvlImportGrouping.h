#pragma once
// Grouping the students waiting in the canvas's pool when a document is
// built: by a field's value under its grouping options, then everyone left
// into one "Group" per page. Groups are added to their pages and placed.

#include "Dictionary.h"

#include <memory>

class qvlAutoLayout;
class qvlCanvas;
namespace zelk_PS {
class FieldGroupingOptionSet;
}

namespace qvlImportGrouping {

// Students whose value gives a group key leave the pool for the group of
// that key on their page; the label in the key is the field's alias, or its
// name. Answers the number of groups made.
qint64 ExtractStudentsFromPool(qvlCanvas& canvas, qvlAutoLayout& layout, const QString& fieldName,
                               const zelk_PS::FieldGroupingOptionSet* options, const TextDictionary& aliases,
                               bool usingNextYearFields);
// Every student left in the pool goes into its page's "Group"; false when a
// student has no page (it then stays in the pool).
bool GroupRemainingStudents(qvlCanvas& canvas, qvlAutoLayout& layout);

}  // namespace qvlImportGrouping
