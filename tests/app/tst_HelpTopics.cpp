// Help from where the user is: F1 in a window opens the guide at its task,
// a message the guide explains offers "Help", and every topic names a page
// and a part of the guide that exist.

#include "TestRunner.h"
#include "UserServices.h"
#include "qvlHelpTopics.h"
#include "win_NewOrOpen.h"
#include "zelk_AppServices.h"
#include "zelk_Dialog.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

class HelpTopicsTest : public QObject {
  Q_OBJECT

  QString m_guide = QStringLiteral(QVL_HELP_DIR);
  QList<QUrl> m_opened;
  qvlHelpTopics::KeyFilter m_filter;

 private Q_SLOTS:
  void init() {
    m_opened.clear();
    qvlHelpTopics::SetGuideIndex(QDir(m_guide).filePath(QStringLiteral("index.html")));
    zelk_AppServices::SetUrlResponder([this](const QUrl& url) {
      m_opened << url;
      return true;
    });
    qApp->installEventFilter(&m_filter);
  }
  void cleanup() {
    qApp->removeEventFilter(&m_filter);
    zelk_AppServices::SetUrlResponder({});
    qvlHelpTopics::SetGuideIndex(QString());
  }

  void everyTopicNamesAPageAndAPartThatExist() {
    for (const QString& topic : qvlHelpTopics::AllTopics()) {
      const QString page = topic.section(QLatin1Char('#'), 0, 0);
      const QString part = topic.section(QLatin1Char('#'), 1);
      QFile file(QDir(m_guide).filePath(page));
      QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(topic));
      if (!part.isEmpty())
        QVERIFY2(QString::fromUtf8(file.readAll()).contains(QStringLiteral("id=\"") + part + QLatin1Char('"')),
                 qPrintable(topic));
    }
  }

  void topicsOfWindowsAndMessages() {
    QCOMPARE(qvlHelpTopics::ForWindow(QStringLiteral("win_AutoDistribute")), QStringLiteral("distribute.html"));
    QCOMPARE(qvlHelpTopics::ForWindow(QStringLiteral("QDialog")), QString());
    QCOMPARE(qvlHelpTopics::ForMessage(QStringLiteral("Could not connect to the data source. (SSAT.RPSA)")),
             QStringLiteral("messages.html#import"));
    QCOMPARE(qvlHelpTopics::ForMessage(QStringLiteral("Nothing is selected to delete.")), QString());
  }

  // F1 anywhere in a window with a topic opens its page at its part; in a
  // window without one it does nothing.
  void f1OpensTheWindowsTask() {
    win_NewOrOpen chooser;
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    QTest::keyClick(&chooser, Qt::Key_F1);
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(QFileInfo(m_opened.front().toLocalFile()).fileName(), QStringLiteral("start.html"));
    QVERIFY(m_opened.front().isLocalFile());
    chooser.hide();

    m_opened.clear();
    QDialog plain;
    auto* edit = new QLineEdit(&plain);
    (new QVBoxLayout(&plain))->addWidget(edit);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F1);
    QVERIFY(m_opened.isEmpty());
  }

  // The message box of a message the guide explains has "Help" beside OK;
  // choosing it opens the page. Other messages have OK alone.
  void messagesOfferTheirHelp() {
    QStringList alternates;
    zelk_Dialog::Responder previous = zelk_Dialog::SetResponder([&](const zelk_Dialog& dialog) {
      alternates << dialog.AlternateCaption();
      return dialog.AlternateCaption().isEmpty() ? zelk_Dialog::kActionButton : zelk_Dialog::kAlternateButton;
    });
    UserServices* before = &UserServices::Instance();
    zelk_AppServices::InstallWidgetUserServices();
    ShowMessage(QStringLiteral("There was a problem saving the file."));
    ShowMessage(QStringLiteral("Nothing is selected to delete."));
    UserServices::Instance().ShowMessageWithDetails(QStringLiteral("Could not connect to the data source. (SSAT.RPSA)"),
                                                    QStringLiteral("login refused"));
    UserServices::Install(before);
    zelk_Dialog::SetResponder(previous);
    QCOMPARE(alternates, QStringList({QStringLiteral("Help"), QString(), QStringLiteral("Help")}));
    QCOMPARE(m_opened.size(), 2);
    QCOMPARE(QFileInfo(m_opened.front().toLocalFile()).fileName(), QStringLiteral("messages.html"));
    QCOMPARE(m_opened.front().fragment(), QStringLiteral("files"));
    QCOMPARE(m_opened.back().fragment(), QStringLiteral("import"));
  }
};

QVL_TEST_CLASS(HelpTopicsTest)
#include "tst_HelpTopics.moc"
