#include "FillTextClasses.h"

#include <QChar>

namespace {

// The per-code-unit values Qt's case-insensitive comparison compares: each
// UTF-16 unit folded alone, a low surrogate after a high one as its whole
// code point. Two texts are Text::Equals exactly when these sequences match.
std::u32string FoldKey(const QString& text) {
  std::u32string key;
  key.reserve(size_t(text.size()));
  char32_t last = 0;
  for (const QChar qc : text) {
    const char16_t ch = qc.unicode();
    char32_t ucs4 = ch;
    if (QChar::isLowSurrogate(ucs4) && QChar::isHighSurrogate(last)) ucs4 = QChar::surrogateToUcs4(char16_t(last), ch);
    last = ch;
    key.push_back(QChar::toCaseFolded(ucs4));
  }
  return key;
}

}  // namespace

int FillTextClasses::Add(const QString& text) {
  const int known = Spelling(text);
  if (known >= 0) return known;
  const int id = m_folded.try_emplace(FoldKey(text), int(m_folded.size())).first->second;
  if (m_few.size() < kFew)
    m_few.emplace_back(text, id);
  else
    m_many.insert(text, id);
  return id;
}

int FillTextClasses::Find(const QString& text) const {
  const int known = Spelling(text);
  if (known >= 0) return known;
  const auto folded = m_folded.find(FoldKey(text));
  return folded == m_folded.end() ? -1 : folded->second;
}

int FillTextClasses::Spelling(const QString& text) const {
  for (const auto& [spelling, id] : m_few)
    if (spelling == text) return id;
  if (m_many.isEmpty()) return -1;
  const auto it = m_many.constFind(text);
  return it == m_many.cend() ? -1 : *it;
}
