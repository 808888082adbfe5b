// Any text as a student field template: the reader answers with a message
// or picks offered fields, never crashes; a template it accepted saves again.

#include "FuzzSupport.h"
#include "qvlStudentFieldChoices.h"
#include "zelk_PS_FieldInfo.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  Fuzz::Start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelk_PS;
  static const FieldInfoArray offered = {
      std::make_shared<FieldInfo_BuiltIn>("GENDER", FieldInfo_BuiltIn::kStudentsFull),
      std::make_shared<FieldInfo_BuiltIn>("DOB", FieldInfo_BuiltIn::kStudentsFull),
      std::make_shared<FieldInfo_LegacyCustom>("Bus", FieldInfo_LegacyCustom::kStudentField),
      std::make_shared<FieldInfo_DatabaseExtension>("Allergy", "String", "Students", "DCID", "StudentsDCID", "U_Health",
                                                    "1", "Health", "Ext")};
  qvlStudentFieldChoices choices;
  choices.SetAvailableFields(offered, false);
  if (choices.LoadTemplateText(QString::fromUtf8(Fuzz::Bytes(data, size))).isEmpty()) (void)choices.TemplateText();
  return 0;
}
