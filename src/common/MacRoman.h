#pragma once
// Mac OS Roman, the encoding of document files, from our own table of Apple's
// mapping (bytes 0x00-0x7F are ASCII).

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <string_view>

namespace MacRoman {

// The character a high byte (0x80-0xFF) stands for.
char16_t HighByteToUnicode(unsigned char byte);

QString ToUnicode(const QByteArray& bytes);

// True when the code point has a Mac OS Roman byte.
bool CanEncode(char32_t codePoint);

// Characters without a Mac OS Roman byte become "?"; *lossless (when given)
// tells whether that happened.
QByteArray FromUnicode(const QString& text, bool* lossless = nullptr);

// Byte-wise conversions for whole files, with no QString in between.

// The size in UTF-8 of Mac OS Roman bytes, and the conversion itself (out
// has room for Utf8Size(bytes); returns the end of what was written).
size_t Utf8Size(std::string_view bytes);
char* ToUtf8(std::string_view bytes, char* out);

// The next character of UTF-8 text, read as QString::fromUtf8 reads it: a
// malformed or truncated sequence gives U+FFFD for its first byte alone.
// p < end on entry.
char32_t NextUtf8(const char*& p, const char* end);

// The byte of a character, or -1 when Mac OS Roman has none.
int ByteFor(char32_t codePoint);

// UTF-8 text to Mac OS Roman; out has room for utf8.size() bytes, and the
// end of what was written is returned. Characters without a byte become "?"
// and *lossless (when given) tells whether that happened.
char* FromUtf8(std::string_view utf8, char* out, bool* lossless = nullptr);

// The length of the leading run of ASCII (bytes below 0x80).
size_t AsciiPrefix(std::string_view bytes);

}  // namespace MacRoman
