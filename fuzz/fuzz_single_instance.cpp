// Any bytes on the single-instance socket: the message reader answers with a
// path or with nothing, never crashes, and never answers for bytes past the
// bound it promises.

#include "FuzzSupport.h"
#include "zelk_SingleInstance.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  Fuzz::Start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto path = zelk_SingleInstance::ParseMessage(Fuzz::Bytes(data, size));
  if (path && size > size_t(zelk_SingleInstance::kMaxMessageBytes)) std::abort();
  return 0;
}
