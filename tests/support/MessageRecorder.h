#pragma once
// The program's message service while it lives: keeps every message and
// counts the beeps. Fixtures that must answer questions derive from it.

#include "UserServices.h"

#include <QStringList>

class MessageRecorder : public UserServices {
 public:
  MessageRecorder();
  ~MessageRecorder() override;
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  void ShowMessage(const QString& message) override;
  void Beep() override;

  QStringList messages;
  int beeps = 0;
};
