#pragma once
// The text of a document file: Mac OS Roman bytes, an MD5 checksum over the
// text with its checksum element empty, and the version gate. Characters
// that Mac OS Roman cannot hold travel as XML numeric character references,
// so nothing is lost and a file that is all Mac OS Roman keeps its old form.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QIODevice;
namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace qvlDocumentFileText {

inline const QString kEmptyChecksumElement = QStringLiteral("<qvlDocChecksum></qvlDocChecksum>");

// The text as file bytes: every character without a Mac OS Roman byte
// becomes "&#N;", the rest their Mac OS Roman bytes; the checksum is left as
// it is. The same rule as BytesForFile's.
QByteArray ToFileBytes(const QString& text);
QString FromFileBytes(const QByteArray& bytes);

// 32 upper-case hexadecimal digits of the MD5 of the text as UTF-8.
QString ComputeChecksum(const QString& text);

enum class ChecksumState { Good, Bad, Empty };
// A file without both tags, or with the closing tag first, has an empty
// checksum.
ChecksumState CheckChecksum(const QString& text);
ChecksumState CheckChecksumUtf8(std::string_view text);
// The checksum of a file's bytes, without parsing them.
ChecksumState CheckFileChecksum(QByteArrayView bytes);

// Writing works on UTF-8 bytes from end to end and touches no QString, so it
// may run on any thread over an element tree that thread alone holds. Both
// throw std::bad_alloc when memory runs out.
//
// The root element's whole file text as UTF-8: no declaration, references
// for characters without a Mac OS Roman byte, the checksum filled in. The
// tree is one built under zelk_XML::LineBreaksOnWrite, as
// qvlDocument::CreateFileXML builds it.
std::string TextForFile(const pugi::xml_node& root);
// The same text as the file's bytes.
QByteArray BytesForFile(const pugi::xml_node& root);
// The same bytes written to device piece by piece, with no copy of them all;
// false when a write fails.
bool WriteFileBytes(const pugi::xml_node& root, QIODevice& device);

// Reading, on any thread: the text decoded, its checksum checked and the
// XML parsed, ready for the document to be built from on the main thread.
struct ParsedFile {
  ParsedFile();
  ParsedFile(ParsedFile&&) noexcept;
  ParsedFile& operator=(ParsedFile&&) noexcept;
  ~ParsedFile();

  ChecksumState checksum = ChecksumState::Empty;
  std::unique_ptr<pugi::xml_document> xml;  // none when the text is not XML
};
// From the file's bytes; they are let go of as soon as they are decoded.
ParsedFile ParseFileBytes(QByteArray bytes);
// From text already decoded, as UTF-8.
ParsedFile ParseText(QByteArrayView utf8);

struct ProgramVersion {
  int major = 0, minor = 0, bug = 0, stage = 3, nonRelease = 0;
};
// This program (AppInfo: the project's version).
ProgramVersion RunningVersion();
// The long version text ("2.0.0"); its first word goes into files.
QString LongVersionText();

// The messages of saving and opening, each written here only: callers tell
// them apart by the outcome's fields, never by their words.
QString SaveProblemMessage();      // "Problem saving file."
QString LoadProblemMessage();      // "Problem loading from file."
QString FormatProblemMessage();    // the file could not be opened
QString ChecksumProblemMessage();  // changed outside the program; it opens anyway
QString NotADocumentMessage();

struct RequiredVersion {
  QString major, minor, bug, stage, nonRelease;
};
// The refusal message when the program is older than required; nothing when
// it may open the file (or the requirement is incomplete).
std::optional<QString> VersionRefusal(const RequiredVersion& required, const ProgramVersion& program,
                                      const QString& displayName);

}  // namespace qvlDocumentFileText
