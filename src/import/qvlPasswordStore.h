#pragma once
// The school database password in the system keychain (service "Quorvel",
// account "PowerSchool ODBC/JDBC"), and the rule for the credentials page's
// Continue: the connection is tried first, and only a password that
// connected is stored, so a mistyped password never replaces a good one.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class qvlPasswordStore {
 public:
  enum eStatus { kOK = 0, kNotFound, kNoKeychain, kError };
  struct Answer {
    eStatus status = kError;
    QString password;  // kOK of a read only
  };
  using Done = std::function<void(const Answer&)>;

  virtual ~qvlPasswordStore() = default;
  // Both answer from the event loop, never before returning.
  virtual void Read(Done done) = 0;
  virtual void Write(const QString& password, Done done) = 0;

  static QString Service() { return QStringLiteral("Quorvel"); }
  static QString Account() { return QStringLiteral("PowerSchool ODBC/JDBC"); }
  static QString NoKeychainMessage() { return QStringLiteral("You don't have a keychain."); }
  static QString KeychainErrorMessage() { return QStringLiteral("Keychain error."); }
  static QString ConnectionFailedMessage() { return QStringLiteral("Connection Failed."); }

  // The platform keychain (never an insecure fallback file); tests name a
  // service of their own so that they never touch the program's entry.
  static std::unique_ptr<qvlPasswordStore> System(const QString& service = Service());
  // What a keychain error means to the user: no keychain at all (no
  // keychain service runs, or there is no session to find one in), or a
  // keychain that failed.
  static eStatus StatusForError(int keychainError, const QString& errorText);
};

namespace qvlCredentials {

// Tries a connection with the password; ok when one could be made.
using ConnectionTest = std::function<void(const QString& password, std::function<void(bool ok)> done)>;

struct Outcome {
  bool proceed = false;  // the page may be left
  QStringList messages;  // to show, in order
  bool beep = false;     // with "You don't have a keychain."
  bool stored = false;
};

// Continue on the credentials page. The password is stored when
// saveInKeychain is set and it differs from the stored one (or none was
// stored), and only after test said it connects.
void Continue(const QString& password, bool saveInKeychain, bool differsFromStored, const ConnectionTest& test,
              qvlPasswordStore& store, std::function<void(const Outcome&)> done);

}  // namespace qvlCredentials
