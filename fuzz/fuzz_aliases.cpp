// Any text as an alias file (field TAB alias a line): the reader takes what
// fits the picked fields, never crashes; the aliases it took export again.

#include "FuzzSupport.h"
#include "qvlStudentFieldChoices.h"
#include "zelk_PS_FieldInfo.h"
#include "zelk_PS_FieldSet.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  Fuzz::Start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelk_PS;
  static const std::shared_ptr<FieldSet> fields = [] {
    auto set = std::make_shared<FieldSet>();
    set->AddField(std::make_shared<FieldInfo_BuiltIn>("GENDER", FieldInfo_BuiltIn::kStudentsFull));
    set->AddField(std::make_shared<FieldInfo_LegacyCustom>("Ethnicity", FieldInfo_LegacyCustom::kStudentField));
    return set;
  }();
  qvlStudentFieldAliases aliases;
  aliases.SetStudentFields(fields.get());
  aliases.ImportText(QString::fromUtf8(Fuzz::Bytes(data, size)));
  (void)aliases.CheckAliases();
  (void)aliases.BuildStudentFieldsAliasesLookupDict();
  (void)aliases.ExportText();
  return 0;
}
