#pragma once
// Everything that talks to the person at the screen goes through this one
// replaceable service: message boxes, the beep. The application installs a
// widget-based one; the command-line tool prints to standard error; tests
// install a recorder so they can read the exact message.

#include <QString>

class UserServices {
 public:
  virtual ~UserServices() = default;
  virtual void ShowMessage(const QString& message) = 0;
  virtual void Beep() = 0;
  // A message with more to it (a driver's reason, say) kept apart from its
  // fixed text: the windowed service shows the details under the message;
  // a service without that place shows them after it.
  virtual void ShowMessageWithDetails(const QString& message, const QString& details) {
    ShowMessage(details.isEmpty() ? message : message + QStringLiteral("\n\n") + details);
  }
  // A caution dialog: message, the action button (the default one) and
  // Cancel; true exactly when the action button was pressed. A service with
  // nobody to ask confirms nothing.
  virtual bool Confirm(const QString& /*message*/, const QString& /*actionButton*/) { return false; }
  // The same with a cancel button of another caption ("No"); a service that
  // only knows Confirm answers through it.
  virtual bool ConfirmWithButtons(const QString& message, const QString& actionButton,
                                  const QString& /*cancelButton*/) {
    return Confirm(message, actionButton);
  }

  // Never null: a service that writes to standard error serves until another
  // is installed. The caller keeps ownership of what it installs.
  static UserServices& Instance();
  static void Install(UserServices* service);
};

// Shorthands used throughout the model.
inline void ShowMessage(const QString& message) { UserServices::Instance().ShowMessage(message); }
inline void Beep() { UserServices::Instance().Beep(); }
