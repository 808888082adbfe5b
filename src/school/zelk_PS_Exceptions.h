#pragma once
// The module's own failures. They carry the message as QString so callers can
// show it as it is; what() gives the same text in UTF-8 for generic handlers.

#include <QString>

#include <stdexcept>

namespace zelk_PS::Exceptions {

class Core : public std::runtime_error {
 public:
  explicit Core(const QString& message = QString()) : std::runtime_error(message.toStdString()), pMessage(message) {}
  const QString& Message() const { return pMessage; }

 private:
  QString pMessage;
};

// Raised by the database layer when a statement or connection fails.
class DatabaseOperationException : public Core {
 public:
  using Core::Core;
};

}  // namespace zelk_PS::Exceptions
