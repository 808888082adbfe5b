#pragma once
// One rule for pre-grouping students by the value of a field: which values
// match, and whether matching students share one group or get a group per
// value.

#include "zelk_PS_Fwd.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace zelk_PS {

class FieldGroupingOption {
 public:
  enum eProcessingOption : qint64 {
    kPassOver = -1,
    kGroupAllRemainingTogether = 0,
    kGroupAllRemainingByValue = 1,
    kEqualTo = 2,
    kNotEqualTo = 3,
    kLessThan = 4,
    kLessThanOrEqualTo = 5,
    kGreaterThan = 6,
    kGreaterThanOrEqualTo = 7,
    kInRange = 8,
    kNotInRange = 9,
  };
  enum eSelectedGroupingOption : qint64 {
    kOneGroupForAll = 0,
    kSeparateGroupForEachValue = 1,
  };

  explicit FieldGroupingOption(qint64 processingOption = kGroupAllRemainingTogether,
                               const QString& firstCompareValue = QString(),
                               const QString& secondCompareValue = QString(),
                               qint64 selectedGroupingOption = kOneGroupForAll);
  // Reads the four children by name; a missing child reads as empty text, a
  // kind or grouping choice that is not a number as 0.
  explicit FieldGroupingOption(pugi::xml_node element);

  qint64 GetProcessingOption() const { return pProcessingOption; }
  const QString& GetFirstCompareValue() const { return pFirstCompareValue; }
  const QString& GetSecondCompareValue() const { return pSecondCompareValue; }
  qint64 GetSelectedGroupingOption() const { return pSelectedGroupingOption; }

  // Only the comparing kinds (2 to 9) ever match (FieldComparison).
  bool Matches(const QString& value) const;
  // "In Range: 10 - 20 (Separate groups for each value)".
  QString GetDisplayString() const;
  // The comparison as it follows a field label in a group name (" = F").
  QString GetShortDisplayString() const;

  // "ProcessingOption", "FirstCompareValue", "SecondCompareValue",
  // "SelectedGroupingOption", in that order.
  void PopulateXMLElement(pugi::xml_node element) const;

  // The choice text of a kind ("Equal to:"), "Do Nothing" for unknown kinds.
  static QString GetDisplayString(qint64 processingOption);
  static bool CanMatch(qint64 processingOption);
  static bool IsValidFirstCompareValue(qint64 processingOption);
  static bool IsValidSecondCompareValue(qint64 processingOption);
  static bool IsValidSelectedGroupingOption(qint64 processingOption);

  // Rows of the pop-up menus of the grouping options dialog, each tagged
  // with its kind (or grouping choice).
  struct PopupRow {
    QString text;
    qint64 tag;
  };
  static QList<PopupRow> ChoiceRows();
  // The comparing kinds alone, in the order the pop-ups list them.
  static QList<PopupRow> ComparisonRows();
  static QList<PopupRow> GroupingOptionRows();

  // Fill any pop-up with clear() and addItem(text, tag) (a QComboBox, say),
  // so that this model class needs no widget.
  template <class Popup>
  static void PopulatePopupFromChoices(Popup& popup) {
    FillPopup(popup, ChoiceRows());
  }
  template <class Popup>
  static void PopulatePopupFromGroupingOptions(Popup& popup) {
    FillPopup(popup, GroupingOptionRows());
  }

 private:
  template <class Popup>
  static void FillPopup(Popup& popup, const QList<PopupRow>& rows) {
    popup.clear();
    for (const PopupRow& row : rows) popup.addItem(row.text, QVariant::fromValue(row.tag));
  }

  qint64 pProcessingOption;
  QString pFirstCompareValue;
  QString pSecondCompareValue;
  qint64 pSelectedGroupingOption;
};

}  // namespace zelk_PS
