// Any bytes as a rule file: the reader answers with rules or with the lines
// it cannot read, never crashes; the rules of a file without problems write
// out and read back to the same rules.

#include "FuzzSupport.h"
#include "qvlRuleFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  Fuzz::Start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parsed = qvlRuleFile::Read(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
  (void)qvlRuleFile::ProblemsText(parsed.problems);
  if (!parsed.problems.empty()) return 0;
  const auto again = qvlRuleFile::Read(qvlRuleFile::Write(parsed.rules));
  if (!again.problems.empty() || again.rules.size() != parsed.rules.size()) std::abort();
  for (size_t i = 0; i < parsed.rules.size(); ++i) {
    const auto &a = parsed.rules[i], &b = again.rules[i];
    if (a.kind != b.kind || a.numbers != b.numbers || a.sections != b.sections) std::abort();
  }
  return 0;
}
