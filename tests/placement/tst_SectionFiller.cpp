#include "FillerFixtures.h"
#include "TestRunner.h"
#include <QTest>
class SectionFillerTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { FillerTest::UseFixedMeasurer(); }
};
QVL_TEST_CLASS(SectionFillerTest)
#include "tst_SectionFiller.moc"
