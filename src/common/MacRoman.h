#pragma once
// Mac OS Roman, the encoding of document files, from our own table of Apple's
// mapping (bytes 0x00-0x7F are ASCII).

#include <QByteArray>
#include <QString>

namespace MacRoman {

// The character a high byte (0x80-0xFF) stands for.
char16_t HighByteToUnicode(unsigned char byte);

QString ToUnicode(const QByteArray& bytes);

// True when the code point has a Mac OS Roman byte.
bool CanEncode(char32_t codePoint);

// Characters without a Mac OS Roman byte become "?"; *lossless (when given)
// tells whether that happened.
QByteArray FromUnicode(const QString& text, bool* lossless = nullptr);

}  // namespace MacRoman
