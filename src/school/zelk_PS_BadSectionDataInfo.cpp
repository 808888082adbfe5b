/*
 * Keeps a faulty entry, its reason and shared ownership of its section, which therefore lives as
 * long as the note.
 */
#include "zelk_PS_BadSectionDataInfo.h"

namespace zelk_PS {

BadSectionDataInfo::BadSectionDataInfo(std::shared_ptr<SectionData> section, const QString& badInfo, qint64 badReason)
    : pBadInfo(badInfo), pBadReason(badReason), pSectionData(std::move(section)) {}

bool BadSectionDataInfo::IsDependentSectionProblem() const {
  // Any other number, such as 0, gives false.
  return pBadReason == kMissingDependentSection || pBadReason == kDependencyLoop;
}

}  // namespace zelk_PS
