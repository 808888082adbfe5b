#pragma once
// The tree of dependent sections the section editor shows: each listed key,
// and below a dependent-only section the sections it lists in turn; missing
// sections, sections that are not dependent-only, the section being edited
// and loops are marked in the row text. The rows come from
// qvlSectionRules::BuildDependentSectionRows.

#include <QTreeWidget>

#include <memory>

namespace zelk_PS {
class SectionDataSet;
}

class DependentSectionListBox : public QTreeWidget {
  Q_OBJECT
 public:
  explicit DependentSectionListBox(QWidget* parent = nullptr);

  void SetInfo(const QString& workingKey, const QString& dependentSections,
               std::shared_ptr<const zelk_PS::SectionDataSet> set);
  void Rebuild();
  // The rows as shown, top to bottom, each indented by two blanks per level.
  QStringList RowTexts() const;

 private:
  QString pWorkingSectionDataKey;
  QString pDependentSections;
  std::shared_ptr<const zelk_PS::SectionDataSet> pSectionDataSetWithoutWorkingSection;
};
