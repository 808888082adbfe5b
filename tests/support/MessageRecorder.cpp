/*
 * The constructor installs the recorder itself, and the destructor installs null in its place.
 */
#include "MessageRecorder.h"

MessageRecorder::MessageRecorder() { Install(this); }

MessageRecorder::~MessageRecorder() { Install(nullptr); }

void MessageRecorder::ShowMessage(const QString& message) { messages << message; }

void MessageRecorder::Beep() { ++beeps; }
