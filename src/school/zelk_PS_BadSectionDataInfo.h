#pragma once
// A note that a section's dependent-section list is broken: the entry at
// fault and why.

#include "zelk_PS_Fwd.h"

#include <QString>

#include <memory>

namespace zelk_PS {

class BadSectionDataInfo {
 public:
  enum eBadReason : qint64 { kMissingDependentSection = 1, kDependencyLoop = 2 };

  BadSectionDataInfo(std::shared_ptr<SectionData> section, const QString& badInfo, qint64 badReason);

  // The dependent key that is at fault.
  const QString& GetBadInfo() const { return pBadInfo; }
  qint64 GetBadReason() const { return pBadReason; }
  // The section whose list holds the faulty entry.
  const std::shared_ptr<SectionData>& GetSectionData() const { return pSectionData; }
  bool IsDependentSectionProblem() const;

 private:
  QString pBadInfo;
  qint64 pBadReason;
  std::shared_ptr<SectionData> pSectionData;
};

}  // namespace zelk_PS
