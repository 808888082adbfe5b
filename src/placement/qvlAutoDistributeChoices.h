#pragma once
// What the auto-distribute dialog lists: the student fields to balance on,
// shown by their aliases, and the sections of the page with the row texts
// and initial checks. Kept here so the dialog only shows rows and the tests
// read the same rows without a window.

#include "Dictionary.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class qvlSectionObject;
class zelk_IG_ObjectSelection;

class qvlAutoDistributeChoices {
 public:
  struct FieldRow {
    QString name;   // the field name (the row's tag)
    QString label;  // its alias when it has one, else the name
  };
  struct SectionRow {
    std::shared_ptr<qvlSectionObject> section;
    // "Course #", "Course Name", "Section #", "Room", "Teacher", "House",
    // "Team", "MaxE"
    QStringList columns;
    bool checked = false;
  };

  static QStringList SectionHeadings();
  // One row per non-blank field name, in the given order.
  static std::vector<FieldRow> FieldRows(const QStringList& fields, const TextDictionary& aliases);
  // One row per section, in page order; the selected sections are checked,
  // or all of them when none is selected.
  static std::vector<SectionRow> SectionRows(const std::vector<std::shared_ptr<qvlSectionObject>>& sections,
                                             const zelk_IG_ObjectSelection* selection);
};
