// Any bytes handed to the document reader: it must answer with a document or
// a message, never crash, hang or touch memory it does not own.

#include "UserServices.h"
#include "qvlDocument.h"
#include "qvlDocumentFileText.h"
#include "qvlNewDocument.h"

#include <QByteArray>
#include <QCoreApplication>

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>

namespace {
class Silent final : public UserServices {
 public:
  void ShowMessage(const QString&) override {}
  void Beep() override {}
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  static Silent silent;
  UserServices::Install(&silent);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The same two steps as opening a file: the worker's, then the main thread's.
  QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const auto parsed = qvlDocumentFileText::ParseFileBytes(std::move(bytes));
  auto document = qvlNewDocument();
  const auto result = document->BuildFromParsedFile(parsed);
  // A document that opened must also save.
  if (result.ok) (void)qvlDocumentFileText::BytesForFile(document->CreateFileXML()->first_child());
  return 0;
}
