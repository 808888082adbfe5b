/*
 * Builds the headings, texts and initial checks of two lists from the arguments alone and keeps no
 * state between calls. Null sections and blank field names are dropped, so a row's index can
 * differ from the index of its source.
 */
#include "qvlAutoDistributeChoices.h"

#include "TextUtil.h"
#include "qvlSectionObject.h"
#include "zelk_IG_ObjectGroup.h"

#include <algorithm>

// The blank first heading has no text in SectionRow::columns, so columns[0] belongs under the
// second heading, Course #.
QStringList qvlAutoDistributeChoices::SectionHeadings() {
  return {QStringLiteral(" "),         QStringLiteral("Course #"), QStringLiteral("Course Name"),
          QStringLiteral("Section #"), QStringLiteral("Room"),     QStringLiteral("Teacher"),
          QStringLiteral("House"),     QStringLiteral("Team"),     QStringLiteral("MaxE")};
}

std::vector<qvlAutoDistributeChoices::FieldRow> qvlAutoDistributeChoices::FieldRows(const QStringList& fields,
                                                                                    const TextDictionary& aliases) {
  std::vector<FieldRow> rows;
  for (const QString& name : fields) {
    if (Text::IsBlank(name)) continue;
    const QString alias = aliases.Value(name);
    rows.push_back({name, alias.isEmpty() ? name : alias});
  }
  return rows;
}

std::vector<qvlAutoDistributeChoices::SectionRow> qvlAutoDistributeChoices::SectionRows(
    const std::vector<std::shared_ptr<qvlSectionObject>>& sections, const zelk_IG_ObjectSelection* selection) {
  const auto isSelected = [selection](const qvlSectionObject* s) { return selection && selection->HasObject(s); };
  // Settled before the loop because one selected section changes the check of the others: with 2
  // of 5 selected 2 are checked, with none selected or a null selection all 5.
  const bool anySelected =
      std::any_of(sections.begin(), sections.end(), [&](const auto& s) { return s && isSelected(s.get()); });
  std::vector<SectionRow> rows;
  for (const auto& s : sections) {
    if (!s) continue;
    SectionRow row;
    row.section = s;
    // Both branches add exactly five texts, which keeps house, team and maximum at columns 5 to 7.
    if (s->DetailsMasked())
      row.columns << QString() << s->MaskedSectionLabel() << QString() << QString() << QString();
    else
      row.columns << s->GetCourseNumber() << s->GetCourseName() << s->GetSectionNumber() << s->GetRoom()
                  << s->GetTeacherLastFirst();
    row.columns << s->GetHouseName() << s->GetTeamName() << s->GetMaxEnrollment();
    row.checked = !anySelected || isSelected(s.get());
    rows.push_back(std::move(row));
  }
  return rows;
}
