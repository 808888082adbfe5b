#include "qvlDocumentFileText.h"

#include "AppInfo.h"
#include "MacRoman.h"
#include "TextUtil.h"
#include "zelk_XML.h"

#include <QCryptographicHash>
#include <QIODevice>

#include <pugixml.hpp>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace qvlDocumentFileText {

namespace {

constexpr std::string_view kOpenTag = "<qvlDocChecksum>";
constexpr std::string_view kCloseTag = "</qvlDocChecksum>";
constexpr std::string_view kEmptyElement = "<qvlDocChecksum></qvlDocChecksum>";
constexpr size_t kDigits = 32;

QByteArray Md5Hex(std::string_view text) {
  return QCryptographicHash::hash(QByteArrayView(text.data(), qsizetype(text.size())), QCryptographicHash::Md5)
      .toHex()
      .toUpper();
}

}  // namespace

QString FromFileBytes(const QByteArray& bytes) { return MacRoman::ToUnicode(bytes); }

QString ComputeChecksum(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return QString::fromLatin1(Md5Hex(std::string_view(utf8.constData(), size_t(utf8.size()))));
}

ChecksumState CheckChecksum(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return CheckChecksumUtf8(std::string_view(utf8.constData(), size_t(utf8.size())));
}

ChecksumState CheckChecksumUtf8(std::string_view text) {
  const size_t s = text.find(kOpenTag);
  const size_t e = s == std::string_view::npos ? s : text.find(kCloseTag, s + kOpenTag.size());
  if (e == std::string_view::npos) return ChecksumState::Empty;
  const std::string_view inside = text.substr(s + kOpenTag.size(), e - s - kOpenTag.size());
  const QString stored = Text::Trim(QString::fromUtf8(inside.data(), qsizetype(inside.size())));
  if (stored.isEmpty()) return ChecksumState::Empty;
  // The digest of the text with the element emptied, taken without building
  // that text.
  QCryptographicHash md5(QCryptographicHash::Md5);
  md5.addData(QByteArrayView(text.data(), qsizetype(s)));
  md5.addData(QByteArrayView(kEmptyElement.data(), qsizetype(kEmptyElement.size())));
  const size_t after = e + kCloseTag.size();
  md5.addData(QByteArrayView(text.data() + after, qsizetype(text.size() - after)));
  const QString computed = QString::fromLatin1(md5.result().toHex());
  return Text::Equals(computed, stored) ? ChecksumState::Good : ChecksumState::Bad;
}

ChecksumState CheckFileChecksum(QByteArrayView bytes) {
  const std::string_view raw(bytes.data(), size_t(bytes.size()));
  if (MacRoman::AsciiPrefix(raw) == raw.size()) return CheckChecksumUtf8(raw);  // the same bytes in UTF-8
  std::string text(MacRoman::Utf8Size(raw), '\0');
  MacRoman::ToUtf8(raw, text.data());
  return CheckChecksumUtf8(text);
}

namespace {

// Where the file's bytes go: in order, except that the checksum's digits are
// known only at the end, so they are written over placeholders then.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual bool Put(const char* data, size_t size) = 0;
  virtual bool Patch(size_t at, const char* data, size_t size) = 0;
};

// The digest of a text handed over piece by piece, worked out on a thread of
// its own: MD5 is a good part of a save's time and needs nothing but the
// bytes, so it runs beside the conversion and the writing. Without a thread
// it is worked out as the text comes.
class Md5Pipe {
 public:
  Md5Pipe() {
    try {
      m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      m_direct = true;
    }
  }
  Md5Pipe(const Md5Pipe&) = delete;
  Md5Pipe& operator=(const Md5Pipe&) = delete;
  ~Md5Pipe() { Stop(); }

  void Add(std::string_view text) {
    if (m_direct) {
      m_md5.addData(QByteArrayView(text.data(), qsizetype(text.size())));
      return;
    }
    m_block.append(text);
    if (m_block.size() >= kBlock) Send();
  }
  // 32 upper-case hexadecimal digits of everything added.
  QByteArray Result() {
    if (!m_direct) {
      Send();
      Stop();
    }
    return m_md5.result().toHex().toUpper();
  }

 private:
  static constexpr size_t kBlock = 256 * 1024;

  void Send() {
    if (m_block.empty()) return;
    std::string next;
    {
      const std::lock_guard lock(m_mutex);
      m_queue.push_back(std::move(m_block));
      if (!m_spare.empty()) {
        next = std::move(m_spare.back());
        m_spare.pop_back();
      }
    }
    m_ready.notify_one();
    m_block = std::move(next);
    m_block.clear();
  }
  void Stop() {
    {
      const std::lock_guard lock(m_mutex);
      m_stopping = true;
    }
    m_ready.notify_one();
    if (m_thread.joinable()) m_thread.join();
  }
  void Run() {
    for (;;) {
      std::string block;
      {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [this] { return !m_queue.empty() || m_stopping; });
        if (m_queue.empty()) return;
        block = std::move(m_queue.front());
        m_queue.pop_front();
      }
      m_md5.addData(QByteArrayView(block.data(), qsizetype(block.size())));
      block.clear();
      const std::lock_guard lock(m_mutex);
      m_spare.push_back(std::move(block));
    }
  }

  QCryptographicHash m_md5{QCryptographicHash::Md5};  // the thread's alone until it is joined
  std::string m_block;
  std::mutex m_mutex;
  std::condition_variable m_ready;
  std::deque<std::string> m_queue;
  std::vector<std::string> m_spare;
  bool m_stopping = false, m_direct = false;
  std::thread m_thread;
};

// The text from the tree writer turned into the file's bytes as it comes, a
// block at a time while it is still in the cache: references for characters
// Mac OS Roman lacks, the digest of that text, its Mac OS Roman form, and
// room for the digits after the first empty checksum element. One pass over
// the text instead of one per step, and no copy of all of it in memory. This
// is the one place the rule lives: the file's bytes, the file text and any
// text turned into file bytes all come through here.
class FileBytesWriter final : public pugi::xml_writer {
 public:
  enum class Checksum { Fill, Leave };
  FileBytesWriter(ByteSink& sink, Checksum checksum)
      : m_sink(sink), m_buffer(std::make_unique<char[]>(kPiece)), m_found(checksum == Checksum::Leave) {
    if (checksum == Checksum::Fill) m_md5 = std::make_unique<Md5Pipe>();
  }

  void write(const void* data, size_t size) override {
    if (!m_ok) return;
    std::string_view in(static_cast<const char*>(data), size);
    if (!m_carry.empty()) {
      m_staging.assign(m_carry);
      m_staging.append(in);
      m_carry.clear();
      in = m_staging;
    }
    // A character split between two blocks is read whole with the next one.
    const size_t keep = UnfinishedTail(in);
    m_carry.assign(in.substr(in.size() - keep));
    in.remove_suffix(keep);
    Escape(in);
  }

  // False when a write failed.
  bool Finish() {
    if (m_ok && !m_carry.empty()) {
      const std::string rest = std::exchange(m_carry, std::string());
      Escape(rest);
    }
    if (m_ok && !m_found && !m_window.empty()) m_ok = m_sink.Put(m_window.data(), m_window.size());
    if (m_ok && m_found && m_md5) {
      const QByteArray digits = m_md5->Result();
      m_ok = m_sink.Patch(m_digitsAt, digits.constData(), kDigits);
    }
    return m_ok;
  }

 private:
  static constexpr size_t kPiece = 64 * 1024;

  // How many bytes at the end begin a character that goes on past it.
  static size_t UnfinishedTail(std::string_view in) {
    for (size_t i = 1; i <= std::min<size_t>(3, in.size()); ++i) {
      const auto b = static_cast<unsigned char>(in[in.size() - i]);
      if ((b & 0xC0) == 0x80) continue;
      if (b < 0xC0) return 0;
      const size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
      return length > i ? i : 0;
    }
    return 0;
  }

  void Escape(std::string_view in) {
    const char* const end = in.data() + in.size();
    const char* p = in.data();
    const char* clean = p;
    bool ascii = true;
    while (p < end && m_ok) {
      p += MacRoman::AsciiPrefix(std::string_view(p, size_t(end - p)));
      if (p == end) break;
      const char* at = p;
      const char32_t c = MacRoman::NextUtf8(p, end);
      if (MacRoman::ByteFor(c) >= 0 && c != 0xFFFD) {
        ascii = false;
        continue;
      }
      Text(std::string_view(clean, size_t(at - clean)), ascii);
      char reference[16];
      const int n = std::snprintf(reference, sizeof reference, "&#%u;", unsigned(c));
      Text(std::string_view(reference, size_t(n)), true);
      clean = p;
      ascii = true;
    }
    if (m_ok) Text(std::string_view(clean, size_t(end - clean)), ascii);
  }

  // Text in which every character has a Mac OS Roman byte.
  void Text(std::string_view text, bool ascii) {
    if (text.empty()) return;
    if (m_md5) m_md5->Add(text);
    if (ascii) {
      Out(text);  // the same bytes in both
      return;
    }
    while (!text.empty() && m_ok) {
      size_t n = std::min(text.size(), kPiece);
      while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
      if (n == 0) n = std::min(text.size(), kPiece);
      // One byte for every character, never more than its UTF-8 form.
      const char* e = MacRoman::FromUtf8(text.substr(0, n), m_buffer.get());
      Out(std::string_view(m_buffer.get(), size_t(e - m_buffer.get())));
      text.remove_prefix(n);
    }
  }

  // Mac OS Roman bytes. An ASCII string is found in them where it is in the
  // text, so the empty checksum element is looked for here, holding back the
  // bytes it could still begin in.
  void Out(std::string_view bytes) {
    if (m_found) {
      m_ok = m_sink.Put(bytes.data(), bytes.size());
      return;
    }
    m_window.append(bytes);
    const size_t at = m_window.find(kEmptyElement);
    if (at != std::string::npos) {
      m_found = true;
      const size_t digits = at + kOpenTag.size();
      static constexpr char kPlaceholder[kDigits + 1] = "00000000000000000000000000000000";
      m_ok = m_sink.Put(m_window.data(), digits);
      m_digitsAt = m_written + digits;
      m_ok =
          m_ok && m_sink.Put(kPlaceholder, kDigits) && m_sink.Put(m_window.data() + digits, m_window.size() - digits);
      m_window = std::string();
      return;
    }
    if (m_window.size() < kEmptyElement.size()) return;
    const size_t ready = m_window.size() - (kEmptyElement.size() - 1);
    m_ok = m_sink.Put(m_window.data(), ready);
    m_written += ready;
    m_window.erase(0, ready);
  }

  ByteSink& m_sink;
  std::unique_ptr<char[]> m_buffer;
  std::unique_ptr<Md5Pipe> m_md5;  // none when the checksum is left as it is
  std::string m_carry, m_staging, m_window;
  size_t m_written = 0;       // bytes put before the window, until the element is found
  size_t m_digitsAt = 0;      // where the digits go
  bool m_found, m_ok = true;  // found: the element, or no need to look for it
};

bool WriteBytes(const pugi::xml_node& root, ByteSink& sink) {
  FileBytesWriter writer(sink, FileBytesWriter::Checksum::Fill);
  zelk_XML::WriteWithLineBreaks(root, writer);
  return writer.Finish();
}

class ArraySink final : public ByteSink {
 public:
  explicit ArraySink(QByteArray& bytes) : m_bytes(bytes) {}
  bool Put(const char* data, size_t size) override {
    m_bytes.append(data, qsizetype(size));
    return true;
  }
  bool Patch(size_t at, const char* data, size_t size) override {
    std::memcpy(m_bytes.data() + at, data, size);
    return true;
  }

 private:
  QByteArray& m_bytes;
};

// Digits are put in place by seeking back to them, then on to the end again.
class DeviceSink final : public ByteSink {
 public:
  explicit DeviceSink(QIODevice& device) : m_device(device), m_start(device.pos()) {}
  bool Put(const char* data, size_t size) override { return m_device.write(data, qint64(size)) == qint64(size); }
  bool Patch(size_t at, const char* data, size_t size) override {
    const qint64 end = m_device.pos();
    return m_device.seek(m_start + qint64(at)) && Put(data, size) && m_device.seek(end);
  }

 private:
  QIODevice& m_device;
  const qint64 m_start;
};

}  // namespace

QByteArray BytesForFile(const pugi::xml_node& root) {
  QByteArray bytes;
  ArraySink sink(bytes);
  WriteBytes(root, sink);
  return bytes;
}

std::string TextForFile(const pugi::xml_node& root) {
  // The bytes read back: every character in them has its Mac OS Roman byte.
  const QByteArray bytes = BytesForFile(root);
  const std::string_view raw(bytes.constData(), size_t(bytes.size()));
  std::string text(MacRoman::Utf8Size(raw), '\0');
  MacRoman::ToUtf8(raw, text.data());
  return text;
}

QByteArray ToFileBytes(const QString& text) {
  QByteArray bytes;
  ArraySink sink(bytes);
  FileBytesWriter writer(sink, FileBytesWriter::Checksum::Leave);
  // A lone half of a surrogate pair is read as U+FFFD, as from a file; the
  // UTF-8 conversion would make it a question mark.
  QString whole = text;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!text[i].isSurrogate()) continue;
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
      ++i;
    else
      whole[i] = QChar::ReplacementCharacter;
  }
  const QByteArray utf8 = whole.toUtf8();
  writer.write(utf8.constData(), size_t(utf8.size()));
  writer.Finish();
  return bytes;
}

bool WriteFileBytes(const pugi::xml_node& root, QIODevice& device) {
  if (device.isSequential()) {
    const QByteArray bytes = BytesForFile(root);
    return device.write(bytes) == bytes.size();
  }
  DeviceSink sink(device);
  return WriteBytes(root, sink);
}

ParsedFile::ParsedFile() = default;
ParsedFile::ParsedFile(ParsedFile&&) noexcept = default;
ParsedFile& ParsedFile::operator=(ParsedFile&&) noexcept = default;
ParsedFile::~ParsedFile() = default;

namespace {

// Memory from pugixml's own allocator, so the parser can take it over and
// parse in place instead of copying the text once more.
struct ParseBuffer {
  explicit ParseBuffer(size_t n)
      : size(n), data(static_cast<char*>(pugi::get_memory_allocation_function()(n ? n : 1))) {
    if (!data) throw std::bad_alloc();
  }
  ParseBuffer(const ParseBuffer&) = delete;
  ParseBuffer& operator=(const ParseBuffer&) = delete;
  ~ParseBuffer() {
    if (data) pugi::get_memory_deallocation_function()(data);
  }
  char* Release() { return std::exchange(data, nullptr); }

  size_t size;
  char* data;
};

ParsedFile Parse(ParseBuffer& text) {
  ParsedFile parsed;
  parsed.checksum = CheckChecksumUtf8(std::string_view(text.data, text.size));
  auto xml = std::make_unique<pugi::xml_document>();
  if (zelk_XML::ParseInPlace(*xml, text.Release(), text.size)) parsed.xml = std::move(xml);
  return parsed;
}

}  // namespace

ParsedFile ParseFileBytes(QByteArray bytes) {
  const std::string_view raw(bytes.constData(), size_t(bytes.size()));
  ParseBuffer text(MacRoman::Utf8Size(raw));
  MacRoman::ToUtf8(raw, text.data);
  bytes = QByteArray();
  return Parse(text);
}

ParsedFile ParseText(QByteArrayView utf8) {
  ParseBuffer text(size_t(utf8.size()));
  if (!utf8.isEmpty()) std::memcpy(text.data, utf8.data(), size_t(utf8.size()));
  return Parse(text);
}

ProgramVersion RunningVersion() {
  return ProgramVersion{AppInfo::kMajor, AppInfo::kMinor, AppInfo::kBug, AppInfo::kStageCode, AppInfo::kNonRelease};
}

QString LongVersionText() { return AppInfo::Version(); }

QString SaveProblemMessage() { return QStringLiteral("Problem saving file."); }

QString LoadProblemMessage() { return QStringLiteral("Problem loading from file."); }

QString FormatProblemMessage() {
  return QStringLiteral("There was a problem with the format of the file - it could not be opened.");
}

QString ChecksumProblemMessage() {
  return QStringLiteral(
             "The file contents are either corrupt, or have been improperly modified outside of %1. There may be "
             "unexpected data or problems if you choose to continue using this file.")
      .arg(AppInfo::DisplayName());
}

QString NotADocumentMessage() { return QStringLiteral("The file is not an %1 document.").arg(AppInfo::DisplayName()); }

std::optional<QString> VersionRefusal(const RequiredVersion& r, const ProgramVersion& p, const QString& displayName) {
  for (const QString* part : {&r.major, &r.minor, &r.bug, &r.stage, &r.nonRelease})
    if (Text::IsBlank(*part)) return std::nullopt;
  const qint64 required[] = {Text::ToInt64(r.major), Text::ToInt64(r.minor), Text::ToInt64(r.bug),
                             Text::ToInt64(r.stage), Text::ToInt64(r.nonRelease)};
  const qint64 running[] = {p.major, p.minor, p.bug, p.stage, p.nonRelease};
  bool tooOld = false;
  for (int i = 0; i < 5; ++i)
    if (running[i] != required[i]) {
      tooOld = running[i] < required[i];
      break;
    }
  if (!tooOld) return std::nullopt;
  QString least = Text::Trim(r.major) + QLatin1Char('.') + Text::Trim(r.minor) + QLatin1Char('.') + Text::Trim(r.bug);
  if (p.stage != 3) {
    const qint64 stage = required[3];
    const QString letter = stage == 0   ? QStringLiteral("d")
                           : stage == 1 ? QStringLiteral("a")
                           : stage == 2 ? QStringLiteral("b")
                           : stage == 3 ? QString()
                                        : QStringLiteral("x");
    least += letter + Text::Trim(r.nonRelease);
  }
  return QStringLiteral("The document you are trying to open needs a newer version of %1. (At least: %2)")
      .arg(displayName, least);
}

}  // namespace qvlDocumentFileText
