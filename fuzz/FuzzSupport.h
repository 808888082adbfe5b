#pragma once
// What every fuzz target shares: one QCoreApplication for the run and a
// message service that keeps quiet, and the input as a QByteArray.

#include "UserServices.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace Fuzz {

class Silent final : public UserServices {
 public:
  void ShowMessage(const QString&) override {}
  void Beep() override {}
  bool Confirm(const QString&, const QString&) override { return true; }
};

inline void Start(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  static Silent silent;
  UserServices::Install(&silent);
}

inline QByteArray Bytes(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

}  // namespace Fuzz
