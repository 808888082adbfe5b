/*
 * Routes every message through one pointer that is never null: it starts at a fallback writing to
 * standard error, and installing null brings that fallback back.
 */
#include "UserServices.h"

#include <cstdio>

namespace {

class StandardErrorServices final : public UserServices {
 public:
  void ShowMessage(const QString& message) override {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  }
  void Beep() override {}
};

StandardErrorServices g_default;
UserServices* g_current = &g_default;

}  // namespace

UserServices& UserServices::Instance() { return *g_current; }

void UserServices::Install(UserServices* service) { g_current = service ? service : &g_default; }
