/*
 * Compares one field value with compare values the constructor has already trimmed and parsed.
 * Matches settles equality on text first, then converts the value to a number once for the
 * remaining kinds.
 */
#include "zelk_PS_FieldComparison.h"

#include "TextUtil.h"
#include "zelk_PS_FieldGroupingOption.h"

namespace zelk_PS {

FieldComparison::FieldComparison(qint64 kind, const QString& first, const QString& second)
    : m_kind(kind),
      m_trimmedFirst(Text::Trim(first)),
      m_first(Text::ToDouble(first)),
      m_second(Text::ToDouble(second)) {}

bool FieldComparison::Matches(const QString& value) const {
  using K = FieldGroupingOption;
  switch (m_kind) {
    case K::kEqualTo: return Text::Equals(Text::Trim(value), m_trimmedFirst);
    case K::kNotEqualTo: return !Text::Equals(Text::Trim(value), m_trimmedFirst);
    default: break;
  }
  // Kinds such as 0 or -1 leave here, before the value is parsed.
  if (!K::CanMatch(m_kind)) return false;
  const double v = Text::ToDouble(value);
  switch (m_kind) {
    case K::kLessThan: return v < m_first;
    case K::kLessThanOrEqualTo: return v <= m_first;
    case K::kGreaterThan: return m_first < v;
    case K::kGreaterThanOrEqualTo: return m_first <= v;
    // The bounds are not swapped: 20 and 10 match no value here.
    case K::kInRange: return m_first <= v && v <= m_second;
    case K::kNotInRange: return !(m_first <= v && v <= m_second);
    default: return false;
  }
}

}  // namespace zelk_PS
