// Any bytes as a preferences file: the property-list reader answers with a
// tree (empty for what is not a plist) and never crashes, and what it read
// writes out and reads back again.

#include "FuzzSupport.h"
#include "zelk_PropertyList.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  Fuzz::Start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const zelk_PropertyList read = zelk_PropertyList::FromXMLBytes(Fuzz::Bytes(data, size));
  (void)zelk_PropertyList(read.GetXMLString()).GetXMLString();
  return 0;
}
