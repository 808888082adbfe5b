#include "TestRunner.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace TestRunner {
std::vector<Factory>& Registry() {
  static std::vector<Factory> registry;
  return registry;
}
}  // namespace TestRunner

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int failures = 0;
  for (const auto& make : TestRunner::Registry()) {
    std::unique_ptr<QObject> test(make());
    failures += QTest::qExec(test.get(), argc, argv);
  }
  return failures == 0 ? 0 : 1;
}
