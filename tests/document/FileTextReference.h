#pragma once
// A plain transcription of the file text's rules on whole QStrings, step by
// step, for the differential tests of the streaming writer: serialise, put a
// reference in place of every character without a Mac OS Roman byte, fill in
// the checksum, encode.

#include "MacRoman.h"
#include "qvlDocumentFileText.h"

#include <QString>

namespace FileTextReference {

inline QString EncodeUnrepresentable(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t cp = text[i].unicode();
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    } else if (text[i].isSurrogate()) {
      cp = 0xFFFD;  // what a lone half of a pair is read as
    } else if (MacRoman::CanEncode(cp)) {
      out.append(text[i]);
      continue;
    }
    out.append(QStringLiteral("&#%1;").arg(quint32(cp)));
  }
  return out;
}

inline QString InsertChecksum(const QString& text) {
  const qsizetype at = text.indexOf(qvlDocumentFileText::kEmptyChecksumElement);
  if (at < 0) return text;
  return QString(text).replace(at, qvlDocumentFileText::kEmptyChecksumElement.size(),
                               QStringLiteral("<qvlDocChecksum>") + qvlDocumentFileText::ComputeChecksum(text) +
                                   QStringLiteral("</qvlDocChecksum>"));
}

inline QByteArray ToFileBytes(const QString& text) { return MacRoman::FromUnicode(EncodeUnrepresentable(text)); }

}  // namespace FileTextReference
