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

// Runs every test class with the given arguments. "--class NAME" (given
// first) runs only the class of that name, so a test function's name can
// follow it.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QByteArray only;
  std::vector<char*> args(argv, argv + argc);
  if (args.size() >= 3 && qstrcmp(args[1], "--class") == 0) {
    only = args[2];
    args.erase(args.begin() + 1, args.begin() + 3);
  }
  int failures = 0, ran = 0;
  for (const auto& make : TestRunner::Registry()) {
    std::unique_ptr<QObject> test(make());
    if (!only.isEmpty() && only != test->metaObject()->className()) continue;
    ++ran;
    failures += QTest::qExec(test.get(), int(args.size()), args.data());
  }
  if (!only.isEmpty() && ran == 0) {
    qWarning("No test class is named %s.", only.constData());
    return 1;
  }
  return failures == 0 ? 0 : 1;
}
