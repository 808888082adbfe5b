/*
 * Keeps a page's list of grade levels free of repeats and resets the running positions of its
 * automatic layout.
 */
#include "qvlCanvasPage.h"

#include "qvlGlobals.h"

#include "TextUtil.h"

qvlCanvasPage::qvlCanvasPage(const QString& name, const QString& gradesText) : pName(name) {
  // Blanks survive and repeats drop out: "9, 10,9" leaves "9" and " 10". Empty text still splits
  // into one part, so the page then holds one empty grade.
  for (const QString& grade : gradesText.split(QLatin1Char(','))) AddGrade(grade);
}

void qvlCanvasPage::AddGrade(const QString& grade) {
  if (!ContainsGrade(grade)) pGradesContained.push_back(grade);
}

// A grade typed with blanks around it is the same grade.
bool qvlCanvasPage::ContainsGrade(const QString& grade) const {
  const QString wanted = Text::Trim(grade);
  for (const QString& g : pGradesContained)
    if (Text::Equals(Text::Trim(g), wanted)) return true;
  return false;
}

void qvlCanvasPage::ResetAutoPositionInfo(qint64 pageWidth) {
  using namespace qvlGlobals::AutoPosition;
  pAutoPositionInfo.pSectionsStartLeft = pLeftMargin;
  pAutoPositionInfo.pSectionsEndRight = pageWidth - pRightMargin;
  pAutoPositionInfo.pNextSectionX = pLeftMargin;
  pAutoPositionInfo.pNextSectionY = pTopMargin;
  pAutoPositionInfo.pSectionsEndBottom = pTopMargin;
}
