#pragma once
// The document's own failures. Commands catch them at their boundary and show
// the message.

#include <QString>

#include <stdexcept>

class qvlException : public std::runtime_error {
 public:
  explicit qvlException(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
  const QString& Message() const { return m_message; }

 private:
  QString m_message;
};

// A student record that cannot become a student object.
class qvlBadStudentDataException : public qvlException {
 public:
  using qvlException::qvlException;
};
