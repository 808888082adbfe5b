#pragma once
// One condition on a student field for "Select Students...": the field, a
// comparison and one or two values. The comparisons are those of the
// grouping options (2 equal, 3 not equal, 4 less, 5 less or equal,
// 6 greater, 7 greater or equal, 8 in range, 9 not in range), tested by the
// same FieldComparison; any other type is "Do Nothing" and never matches.

#include "zelk_PS_FieldComparison.h"

#include <QList>
#include <QString>
#include <QVariant>

class SelectionParameter {
 public:
  SelectionParameter(const QString& fieldName, qint64 compareType, const QString& firstCompareValue,
                     const QString& secondCompareValue);

  const QString& GetFieldName() const { return pFieldName; }
  qint64 GetCompareType() const { return pCompareType; }
  const QString& GetFirstCompareValue() const { return pFirstCompareValue; }
  const QString& GetSecondCompareValue() const { return pSecondCompareValue; }

  // Whether a student's value of the field passes the comparison.
  bool Matches(const QString& fieldValue) const { return m_comparison.Matches(fieldValue); }

  static bool CanMatch(qint64 compareType);
  static bool HasFirstCompareValue(qint64 compareType);
  static bool HasSecondCompareValue(qint64 compareType);
  // The pop-up text of a type ("Equal to:"); "Do Nothing" for other types.
  static QString GetDisplayString(qint64 compareType);

  struct PopupRow {
    QString text;
    qint64 type;
  };
  // The eight comparisons in the order the selection dialog lists them.
  static QList<PopupRow> PopupRows();
  // Fills any pop-up with clear() and addItem(text, type) (a QComboBox, say),
  // so that this class needs no widget.
  template <class Popup>
  static void PopulatePopupFromChoices(Popup& popup) {
    popup.clear();
    for (const PopupRow& row : PopupRows()) popup.addItem(row.text, QVariant::fromValue(row.type));
  }

 private:
  qint64 pCompareType;
  QString pFieldName;
  QString pFirstCompareValue;
  QString pSecondCompareValue;
  zelk_PS::FieldComparison m_comparison;
};
