// The self-loading list box: what it shows and says at each notice of a
// retrieval, and what it tells its owner.

#include "RetrievalTestUtil.h"
#include "TestRunner.h"
#include "zelk_PS_LoadingListbox_Core.h"
#include "zelk_PS_School.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace zelk_PS;
using zelk_PS::DesktopControls::LoadingListbox_Core;

namespace {

// A list that accepts school lists and shows one row per school.
class SchoolsList : public LoadingListbox_Core {
 public:
  using LoadingListbox_Core::LoadingListbox_Core;

 protected:
  // Returning false tells the base class that the results cannot be used, and it then reports an
  // internal error and a failed loading. A null result ends there as well, because casting a null
  // pointer gives null.
  bool ProcessLoadedData(const std::shared_ptr<AsyncRetrievalResultsInterface>& results, const QString&) override {
    const auto schools = std::dynamic_pointer_cast<SchoolList>(results);
    if (!schools) return false;
    // Schools are counted from 1 and rows from 0, so school n belongs to row n - 1. This holds
    // when the list had no rows before the load.
    for (qsizetype n = 1; n <= schools->CountSchools(); ++n) {
      AddRow({schools->School(n)->Name()});
      // The row must exist before it can be tagged. The tag holds the shared pointer itself, so
      // the school stays alive as long as the row keeps it, and readers must ask for exactly that
      // type.
      SetRowTag(int(n - 1), QVariant::fromValue(schools->School(n)));
    }
    return true;
  }
};

}  // namespace

class tst_LoadingListbox : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void openingAsksForTheLabel();
  void notices_data();
  void notices();
  void loadsFromARealRetrieval();
  void rowsAndTags();
};

// The list is a child of the window and becomes visible with it. That first showing is what makes
// it ask for its label and emit Open.
void tst_LoadingListbox::openingAsksForTheLabel() {
  QWidget window;
  auto* label = new QLabel(QStringLiteral("Loading..."), &window);
  auto* list = new SchoolsList(&window);
  int asked = 0;
  // Set before the window is shown, because the list asks while it opens and is not expected to
  // ask again.
  list->ProvideLoadingLabel = [&]() -> QWidget* {
    ++asked;
    return label;
  };
  QSignalSpy opened(list, &LoadingListbox_Core::Open);
  window.show();
  QCOMPARE(asked, 1);
  QCOMPARE(opened.count(), 1);
  QCOMPARE(list->LoadingLabel(), label);
  // Open stands for the first showing alone. Hiding and showing again must leave the count at 1,
  // or an owner that starts its retrieval on Open would start it twice.
  list->hide();
  list->show();
  QCOMPARE(opened.count(), 1);
}

void tst_LoadingListbox::notices_data() {
  // Converted to Connection::eAsyncRetrievalState in the test. The row names tell which notice
  // each of the numbers 0 to 3 stands for.
  QTest::addColumn<int>("state");
  // True passes an empty SchoolList as the result, false passes null.
  QTest::addColumn<bool>("schools");
  QTest::addColumn<QString>("prefix");
  QTest::addColumn<QString>("userMessage");
  // The one message expected, or an empty text when the list has to stay silent.
  QTest::addColumn<QString>("shown");
  QTest::addColumn<bool>("labelVisible");
  QTest::addColumn<int>("completed");
  QTest::addColumn<int>("failed");
  QTest::newRow("started") << 0 << false << ""
                           << ""
                           << "" << true << 0 << 0;
  QTest::newRow("progress") << 1 << false << ""
                            << ""
                            << "" << false << 0 << 0;
  // The prefix loses its outer spaces, and a blank line separates it from the message.
  QTest::newRow("failed with a message") << 2 << false << "  Loading Schools Failed. "
                                         << "(DCC.RST.DBN)"
                                         << "Loading Schools Failed.\n\n(DCC.RST.DBN)" << false << 0 << 1;
  // A message of spaces counts as none, so nothing follows the prefix, not even the blank line.
  QTest::newRow("failed without a message") << 2 << false << "Loading Schools Failed."
                                            << "  "
                                            << "Loading Schools Failed." << false << 0 << 1;
  // An empty prefix is replaced by the general "Loading Failed."
  QTest::newRow("failed, no prefix") << 2 << false << ""
                                     << "x"
                                     << "Loading Failed.\n\nx" << false << 0 << 1;
  // The school list has no entries, yet the loading counts as completed: an empty result is not a
  // failure.
  QTest::newRow("finished") << 3 << true << ""
                            << ""
                            << "" << false << 1 << 0;
  // The null result makes ProcessLoadedData return false, so a retrieval that finished well still
  // ends as a failed loading.
  QTest::newRow("finished with the wrong results") << 3 << false << ""
                                                   << ""
                                                   << "Internal error (LLC.HAR.PLDUI)" << false << 0 << 1;
}

void tst_LoadingListbox::notices() {
  QFETCH(int, state);
  QFETCH(bool, schools);
  QFETCH(QString, prefix);
  QFETCH(QString, userMessage);
  QFETCH(QString, shown);
  QFETCH(bool, labelVisible);
  QFETCH(int, completed);
  QFETCH(int, failed);
  RetrievalTestUtil::RecordingServices services;
  QWidget window;
  auto* label = new QLabel(&window);
  auto* list = new SchoolsList(&window);
  list->ProvideLoadingLabel = [label] { return label; };
  list->ProvideLoadingFailedMessagePrefix = [prefix] { return prefix; };
  // A widget reports itself visible only while its window is shown, so without this the label
  // check could not succeed. Opening may already touch the label, which is why it is hidden
  // afterwards: from then on, visibility comes from the notice under test.
  window.show();
  label->hide();
  QSignalSpy completedSpy(list, &LoadingListbox_Core::LoadingCompletedSuccessfully);
  QSignalSpy failedSpy(list, &LoadingListbox_Core::LoadingFailed);
  std::shared_ptr<AsyncRetrievalResultsInterface> results;
  if (schools) results = std::make_shared<SchoolList>();
  // The notice is handed over directly, so no connection or event loop is involved and its effects
  // can be checked at once.
  list->HandleAsyncRetrieval(Connection::eAsyncRetrievalState(state), 0, results, QString(), userMessage);
  QCOMPARE(services.messages, shown.isEmpty() ? QStringList() : QStringList{shown});
  QCOMPARE(label->isVisible(), labelVisible);
  QCOMPARE(completedSpy.count(), completed);
  QCOMPARE(failedSpy.count(), failed);
}

void tst_LoadingListbox::loadsFromARealRetrieval() {
  RetrievalTestUtil::RecordingServices services;
  QWidget window;
  auto* label = new QLabel(&window);
  auto* list = new SchoolsList(&window);
  list->ProvideLoadingLabel = [label] { return label; };
  window.show();
  QSignalSpy completed(list, &LoadingListbox_Core::LoadingCompletedSuccessfully);
  SampleDataConnection connection(RetrievalTestUtil::SampleFile());
  QVERIFY(connection.RetrieveSchools(list->StatusHandler()));
  // No event loop has run yet, so the first notice must have reached the list before
  // RetrieveSchools returned.
  QVERIFY(label->isVisible());
  // The retrieval finishes later. This macro keeps processing events until the signal arrives or
  // its time limit is reached.
  QTRY_COMPARE(completed.count(), 1);
  QVERIFY(!label->isVisible());
  QCOMPARE(list->topLevelItemCount(), 3);
  QCOMPARE(list->Cell(0, 0), QStringLiteral("Cedar Ridge Middle School"));
  // Row 0 must carry the school it shows. Asking for any type other than the stored shared pointer
  // would give null here.
  QCOMPARE(list->RowTag(0).value<std::shared_ptr<School>>()->SchoolNumber(), qint64(200));
  QVERIFY(services.messages.isEmpty());

  // A list that is gone by the time the answer comes is simply not told.
  auto* doomed = new SchoolsList(&window);
  QVERIFY(connection.RetrieveSchools(doomed->StatusHandler()));
  // Deleted before the event loop runs again, while the connection still holds the handler. The
  // wait that follows lets the remaining notices arrive, so a handler that still used the list
  // would do so during this test.
  delete doomed;
  QTRY_VERIFY(!connection.IsRetrieving());
}

void tst_LoadingListbox::rowsAndTags() {
  SchoolsList list;
  list.setColumnCount(2);
  list.AddRow({QStringLiteral("b1"), QStringLiteral("b2")});
  list.InsertRow(0, {QStringLiteral("a1"), QStringLiteral("a2")});
  // The rows are now a, b, folder. Inserting the next folder at 1 gives a, first folder, b,
  // folder, which is why "b1" is later read from row 2.
  QTreeWidgetItem* folder = list.AddFolder({QStringLiteral("folder")});
  list.InsertFolder(1, {QStringLiteral("first folder")});
  QCOMPARE(list.topLevelItemCount(), 4);
  QCOMPARE(list.Cell(0, 1), QStringLiteral("a2"));
  QCOMPARE(list.Cell(1, 0), QStringLiteral("first folder"));
  QCOMPARE(list.Cell(2, 0), QStringLiteral("b1"));
  // Shows the expansion mark although the folder has no children yet, so that it can be opened and
  // filled afterwards.
  QCOMPARE(folder->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
  list.SetCell(2, 1, QStringLiteral("changed"));
  QCOMPARE(list.Cell(2, 1), QStringLiteral("changed"));
  list.SetRowTag(2, 42);
  list.SetCellTag(2, 1, QStringLiteral("cell"));
  QCOMPARE(list.RowTag(2).toInt(), 42);
  QCOMPARE(list.CellTag(2, 1).toString(), QStringLiteral("cell"));
  // Row 2 has the tag 42 and its second cell a tag of its own. The first cell still has none, so a
  // row tag must not be kept as the tag of column 0.
  QVERIFY(!list.CellTag(2, 0).isValid());
  // Row 9 does not exist. Reading it gives an empty text and an invalid tag, so callers need no
  // range check of their own.
  QCOMPARE(list.Cell(9, 0), QString());
  QVERIFY(!list.RowTag(9).isValid());
}

QVL_TEST_CLASS(tst_LoadingListbox)
#include "tst_LoadingListbox.moc"
