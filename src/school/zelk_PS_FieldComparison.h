#pragma once
// The test of one student field value against one or two values, for the
// comparing kinds of grouping options (2 to 9) and for selection
// parameters, which share it. The values are read once: a comparison built
// for a run tests thousands of students without reading them again.

#include <QString>

namespace zelk_PS {

class FieldComparison {
 public:
  // kind: 2 equal, 3 not equal, 4 less, 5 less or equal, 6 greater,
  // 7 greater or equal, 8 in range, 9 not in range; any other never matches.
  FieldComparison(qint64 kind, const QString& first, const QString& second);

  // Equality compares trimmed texts, letter case aside. The others compare
  // numbers: the leading number of each text, 0 when it has none (so a value
  // that is not a number counts as 0). Ranges include both ends.
  bool Matches(const QString& value) const;

 private:
  qint64 m_kind;
  QString m_trimmedFirst;
  double m_first;
  double m_second;
};

}  // namespace zelk_PS
