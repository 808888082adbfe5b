#pragma once
// Lets one test program hold several QObject test classes: each .cpp registers
// its class with QVL_TEST_CLASS and the shared main runs them all in turn.

#include <QObject>

#include <functional>
#include <vector>

namespace TestRunner {
using Factory = std::function<QObject*()>;
std::vector<Factory>& Registry();
struct Register {
  explicit Register(Factory f) { Registry().push_back(std::move(f)); }
};
}  // namespace TestRunner

#define QVL_TEST_CLASS(Class) \
  static const TestRunner::Register qvl_test_register_##Class([] { return static_cast<QObject*>(new Class); });
