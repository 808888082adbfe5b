// Any text typed as a section's expression: the parser says whether it is
// valid, never crashes; a valid one's normalised form is valid again and
// normalises to itself.

#include "FuzzSupport.h"
#include "qvlSectionRules.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  Fuzz::Start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto check = qvlSectionRules::CheckExpression(QString::fromUtf8(Fuzz::Bytes(data, size)));
  if (!check.valid) return 0;
  const auto again = qvlSectionRules::CheckExpression(check.normalised);
  if (!again.valid || again.normalised != check.normalised) std::abort();
  return 0;
}
