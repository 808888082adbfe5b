/*
 * Converts between Mac OS Roman bytes and Unicode, either through QByteArray and QString or
 * directly between byte buffers and UTF-8. A table of the 128 high bytes is the single source; the
 * reverse table and the UTF-8 forms are derived from it on first use and kept until the program
 * ends. The buffer functions copy runs of ASCII whole and look up only the characters between
 * them. They do not check the room in the output, so the caller must size it beforehand.
 */
#include "MacRoman.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace MacRoman {

namespace {

// Apple's ROMAN.TXT, bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> kHigh = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,  // 80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,  // 88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,  // 90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,  // 98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,  // A0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,  // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,  // B0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,  // B8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,  // C0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,  // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,  // D0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,  // D8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,  // E0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,  // E8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,  // F0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,  // F8
};

// Reverse lookup for the Basic Multilingual Plane: 0 = no byte (0x00 itself
// is handled before the table is consulted).
struct Reverse {
  // Indexed by code point, one byte each: the first high byte stands for 0x00C4, so bytes[0xC4]
  // holds 0x80.
  std::array<unsigned char, 0x10000> bytes{};
  Reverse() {
    for (unsigned c = 0; c < 0x80; ++c) bytes[c] = static_cast<unsigned char>(c);
    for (unsigned i = 0; i < 128; ++i) bytes[kHigh[i]] = static_cast<unsigned char>(0x80 + i);
  }
};

// C++ initialises a local static once, even when several threads make the first call together.
const Reverse& ReverseTable() {
  static const Reverse table;
  return table;
}

// The UTF-8 form of each high byte: its length (2 or 3) and its bytes.
struct HighUtf8 {
  std::array<unsigned char, 128> length{};
  std::array<std::array<char, 3>, 128> bytes{};
  HighUtf8() {
    for (unsigned i = 0; i < 128; ++i) {
      const char16_t c = kHigh[i];
      // Below 0x800 two bytes are enough: 0x00C4 gives C3 84. The rest take three: 0x2022 gives E2
      // 80 A2. A char16_t cannot hold a value that needs four.
      if (c < 0x800) {
        length[i] = 2;
        bytes[i] = {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F)), 0};
      } else {
        length[i] = 3;
        bytes[i] = {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
      }
    }
  }
};

const HighUtf8& HighUtf8Table() {
  static const HighUtf8 table;
  return table;
}

constexpr uint64_t kHighBits = 0x8080808080808080ULL;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

size_t AsciiPrefix(std::string_view bytes) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  // Eight bytes at a time: a document file is nearly all ASCII.
  while (end - p >= 8) {
    // memcpy allows a read at any alignment. The mask only tells that some byte has its top bit
    // set, so byte order does not matter; the loop below finds which one.
    uint64_t word;
    std::memcpy(&word, p, 8);
    if (word & kHighBits) break;
    p += 8;
  }
  while (p < end && static_cast<unsigned char>(*p) < 0x80) ++p;
  return size_t(p - bytes.data());
}

size_t Utf8Size(std::string_view bytes) {
  const auto& table = HighUtf8Table();
  // Counts one byte for each input byte, then adds what the high ones need beyond that: 41 80 A5
  // gives 3 + 1 + 2 = 6.
  size_t size = bytes.size();
  for (size_t i = AsciiPrefix(bytes); i < bytes.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b >= 0x80) size += table.length[b - 0x80] - 1;
  }
  return size;
}

char* ToUtf8(std::string_view bytes, char* out) {
  const auto& table = HighUtf8Table();
  size_t i = 0;
  while (i < bytes.size()) {
    // The run is empty when a high byte comes first; the inner loop then takes at least that byte,
    // so each round moves on.
    const size_t run = AsciiPrefix(bytes.substr(i));
    std::memcpy(out, bytes.data() + i, run);
    out += run;
    i += run;
    for (; i < bytes.size(); ++i) {
      const unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b < 0x80) break;
      const unsigned n = table.length[b - 0x80];
      std::memcpy(out, table.bytes[b - 0x80].data(), n);
      out += n;
    }
  }
  return out;
}

char32_t NextUtf8(const char*& p, const char* end) {
  const unsigned char b = static_cast<unsigned char>(*p);
  if (b < 0x80) {
    ++p;
    return b;
  }
  // least is the smallest code point that needs this length, which exposes overlong forms: E0 80
  // AF decodes to 0x2F, below 0x800, and is refused. Stray continuation bytes and impossible lead
  // bytes leave needed at 0.
  unsigned needed = 0;
  char32_t c = 0, least = 0;
  if (b >= 0xC2 && b < 0xE0) {
    needed = 1, c = b & 0x1F, least = 0x80;
  } else if (b >= 0xE0 && b < 0xF0) {
    needed = 2, c = b & 0x0F, least = 0x800;
  } else if (b >= 0xF0 && b < 0xF5) {
    needed = 3, c = b & 0x07, least = 0x10000;
  }
  // The lead byte counts too: with needed at 2, three bytes must remain.
  const bool complete = needed > 0 && size_t(end - p) > needed;
  for (unsigned k = 1; complete && k <= needed; ++k) {
    const unsigned char t = static_cast<unsigned char>(p[k]);
    if (!IsContinuation(t)) {
      c = 0xFFFFFFFF;
      break;
    }
    c = (c << 6) | (t & 0x3F);
  }
  // Moving on by one byte lets the next call start inside the bad sequence, so a text ending in E2
  // 80 gives U+FFFD twice.
  if (!complete || c == 0xFFFFFFFF || c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++p;
    return 0xFFFD;
  }
  p += needed + 1;
  return c;
}

int ByteFor(char32_t cp) {
  // Must come before the lookup, since the table ends at 0xFFFF.
  if (cp >= 0x10000) return -1;
  if (cp == 0) return 0;
  const unsigned char b = ReverseTable().bytes[cp];
  return b == 0 ? -1 : b;
}

// Each character takes at least one input byte and yields exactly one output byte, so the result
// cannot outgrow the input.
char* FromUtf8(std::string_view utf8, char* out, bool* lossless) {
  bool ok = true;
  const char* p = utf8.data();
  const char* const end = p + utf8.size();
  while (p < end) {
    const size_t run = AsciiPrefix(std::string_view(p, size_t(end - p)));
    std::memcpy(out, p, run);
    out += run;
    p += run;
    while (p < end && static_cast<unsigned char>(*p) >= 0x80) {
      // U+FFFD has no byte in the table, so malformed input also ends as "?" and clears ok.
      const int b = ByteFor(NextUtf8(p, end));
      if (b < 0) ok = false;
      *out++ = b < 0 ? '?' : char(b);
    }
  }
  // True means that nothing was replaced.
  if (lossless) *lossless = ok;
  return out;
}

char16_t HighByteToUnicode(unsigned char byte) { return byte < 0x80 ? char16_t(byte) : kHigh[byte - 0x80]; }

QString ToUnicode(const QByteArray& bytes) {
  // One byte always becomes one UTF-16 unit, so the loop fills the uninitialised buffer
  // completely.
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* d = out.data();
  for (qsizetype i = 0; i < bytes.size(); ++i) d[i] = QChar(HighByteToUnicode(static_cast<unsigned char>(bytes[i])));
  return out;
}

bool CanEncode(char32_t cp) {
  if (cp == 0) return true;
  return cp < 0x10000 && ReverseTable().bytes[cp] != 0;
}

QByteArray FromUnicode(const QString& text, bool* lossless) {
  const auto& table = ReverseTable().bytes;
  QByteArray out;
  out.reserve(text.size());
  bool ok = true;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
      ++i;  // one character outside the table, one "?"
      out.append('?');
      ok = false;
      continue;
    }
    // An unpaired surrogate also gets here, finds no entry and becomes one "?".
    const unsigned char b = table[c];
    if (b == 0 && c != 0) {
      out.append('?');
      ok = false;
    } else {
      out.append(static_cast<char>(b));
    }
  }
  if (lossless) *lossless = ok;
  return out;
}

}  // namespace MacRoman
