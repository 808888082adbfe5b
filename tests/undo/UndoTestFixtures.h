#pragma once
// Small stand-ins for the undo tests: an object with one value that follows
// the copy protocol, an action that notes when it is prepared, and a recorder
// for beeps and menu refreshes.

#include "UserServices.h"
#include "zelk_CopyableObject.h"
#include "zelk_ThreadUtils.h"
#include "zelk_UndoActionCore.h"

#include <QStringList>

#include <atomic>
#include <memory>

class ValueObject : public zelk_CopyableObject {
 public:
  explicit ValueObject(int v = 0) : value(v) {}
  std::shared_ptr<zelk_CopyableObject> Copy() const override { return std::make_shared<ValueObject>(value); }
  void CopyFrom(const zelk_CopyableObject& source) override { value = static_cast<const ValueObject&>(source).value; }
  int value;
};

// Appends its menu text to a shared log when prepared for destruction.
class TrackedAction : public zelk_UndoActionCore {
 public:
  TrackedAction(QString text, std::shared_ptr<QStringList> log, int type = kChange)
      : zelk_UndoActionCore(std::move(text), type), m_log(std::move(log)) {}
  void PrepareForDestruction() override {
    if (m_log) m_log->append(MenuText());
  }

 private:
  std::shared_ptr<QStringList> m_log;
};

class BeepCounter final : public UserServices {
 public:
  BeepCounter() { UserServices::Install(this); }
  ~BeepCounter() override { UserServices::Install(nullptr); }
  void ShowMessage(const QString& message) override { messages << message; }
  void Beep() override { ++beeps; }
  QStringList messages;
  int beeps = 0;
};

class MenuRefreshCounter {
 public:
  MenuRefreshCounter() {
    zelk_ThreadUtils::SetMenuRefreshHandler([this] { ++count; });
  }
  ~MenuRefreshCounter() { zelk_ThreadUtils::SetMenuRefreshHandler(nullptr); }
  std::atomic<int> count{0};
};
