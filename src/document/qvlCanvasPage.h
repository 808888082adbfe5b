#pragma once
// One page of a document: normally one grade level, sometimes several that
// share a page.

#include "zelk_IG_CanvasPage.h"

#include <QStringList>

// Running positions of the automatic layout on a page.
struct qvlAutoPositionInfo {
  qint64 pNextSectionX = 0;
  qint64 pNextSectionY = 0;
  qint64 pSectionsEndBottom = 0;
  qint64 pSectionsEndRight = 0;
  qint64 pSectionsStartLeft = 0;
};

class qvlCanvasPage : public zelk_IG_CanvasPage {
 public:
  qvlCanvasPage() = default;
  // gradesText holds the grade levels separated by ",".
  qvlCanvasPage(const QString& name, const QString& gradesText);

  void AddGrade(const QString& grade);
  bool ContainsGrade(const QString& grade) const;
  QString GetGradesContainedString() const { return pGradesContained.join(QLatin1Char(',')); }
  const QStringList& GradesContained() const { return pGradesContained; }
  QString GetName() const { return pName; }
  void SetName(const QString& name) { pName = name; }
  qvlAutoPositionInfo& AutoPositionInfo() { return pAutoPositionInfo; }
  const qvlAutoPositionInfo& AutoPositionInfo() const { return pAutoPositionInfo; }
  void ResetAutoPositionInfo(qint64 pageWidth);

 private:
  qvlAutoPositionInfo pAutoPositionInfo;
  QStringList pGradesContained;
  QString pName;
};
