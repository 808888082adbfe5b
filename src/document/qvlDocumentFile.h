#pragma once
// Moving a document to and from its file: the bytes, the safe write (a failed
// save leaves the old file as it was) and the messages the user sees.

#include <QString>

class qvlDocument;

namespace qvlDocumentFile {

struct Outcome {
  bool ok = false;
  bool unreadable = false;  // the file could not be read at all
  QString message;          // why it failed
  QString checksumMessage;  // a warning; the document opened anyway
};

Outcome Open(const QString& path, qvlDocument& document);
Outcome Save(const qvlDocument& document, const QString& path);

}  // namespace qvlDocumentFile
