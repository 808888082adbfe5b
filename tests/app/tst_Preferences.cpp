// The preferences file: where it lives, the legacy fallback, the defaults,
// typed getters and setters, damaged files, and saving that never leaves a
// half-written file behind.

#include "PrefsTestUtil.h"
#include "Quorvel_Prefs.h"
#include "TestRunner.h"
#include "qvlGlobals.h"

#include <QTest>

#include <limits>

namespace {

const QString kSub = Quorvel_Prefs::kApplicationIdentifier;
const QString kFile = Quorvel_Prefs::kFileName;

QByteArray PlistText(const QString& dictBody) {
  return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + QLatin1String(zelk_PropertyList::kDocType) +
          QStringLiteral("\n<plist version=\"1.0\">\n<dict>") + dictBody + QStringLiteral("</dict>\n</plist>\n"))
      .toUtf8();
}

void VerifyDefaults(const zelk_Preferences& prefs) {
  QCOMPARE(prefs.GetStringPref(Quorvel_Prefs::kColors), qvlGlobals::GetDefaultColorSettingsString());
  QCOMPARE(prefs.GetIntegerPref(Quorvel_Prefs::kDisplayNameFontSize), 12);
  QCOMPARE(prefs.GetIntegerPref(Quorvel_Prefs::kOtherInfoFontSize), 12);
}

}  // namespace

class PreferencesTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void freshAccountGetsTheDefaultsWritten() {
    PrefsFolders f;
    RecordingServices services;
    Quorvel_Prefs prefs(f.folders);
    VerifyDefaults(prefs);
    QCOMPARE(prefs.pPrefFileName, QStringLiteral("org.quorvel.Quorvel.prefs.plist"));
    const QString path = f.Primary(kSub, kFile);
    QCOMPARE(prefs.GetPrefFileFolderItem(zelk_Preferences::eOperationType::Reading), path);
    // The defaults were saved: the folders were made and the file reads back.
    const zelk_PropertyList onDisk = zelk_PropertyList::FromXMLBytes(PrefsFolders::Read(path));
    QCOMPARE(onDisk.GetItem(Quorvel_Prefs::kDisplayNameFontSize)->GetTypeAsString(), QStringLiteral("integer"));
    QCOMPARE(onDisk.GetItemAsString(Quorvel_Prefs::kColors), qvlGlobals::GetDefaultColorSettingsString());
    QVERIFY(services.messages.isEmpty());
    // Loading again changes nothing and writes nothing.
    const QDateTime written = QFileInfo(path).lastModified();
    Quorvel_Prefs again(f.folders);
    VerifyDefaults(again);
    QCOMPARE(QFileInfo(path).lastModified(), written);
    QVERIFY(services.messages.isEmpty());
  }

  void legacyFileIsReadWhenTheFileIsMissing() {
    PrefsFolders f;
    QVERIFY(PrefsFolders::Write(f.Legacy(kFile),
                                PlistText(QStringLiteral("<key>DisplayNameFontSize</key><integer>16</integer>"
                                                         "<key>OtherInfoFontSize</key><integer>10</integer>"))));
    {
      Quorvel_Prefs prefs(f.folders);
      QCOMPARE(prefs.GetIntegerPref(Quorvel_Prefs::kDisplayNameFontSize), 16);
      QCOMPARE(prefs.GetIntegerPref(Quorvel_Prefs::kOtherInfoFontSize), 10);
      // Colors was missing, so the defaults saved the file: to the new place.
      QVERIFY(QFileInfo::exists(f.Primary(kSub, kFile)));
    }
    // From now on the new file wins over the legacy one.
    QVERIFY(PrefsFolders::Write(f.Legacy(kFile),
                                PlistText(QStringLiteral("<key>DisplayNameFontSize</key><integer>30</integer>"))));
    Quorvel_Prefs prefs(f.folders);
    QCOMPARE(prefs.GetIntegerPref(Quorvel_Prefs::kDisplayNameFontSize), 16);
  }

  void damagedFileGivesTheDefaults_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not XML") << QByteArray("Colors=red\nsize=12\n");
    QTest::newRow("binary") << QByteArray("\0\xff\xfe\x01<plist", 10);
    QTest::newRow("truncated")
        << PlistText(QStringLiteral("<key>DisplayNameFontSize</key><integer>14</integer>")).left(120);
    QTest::newRow("plist without dict") << QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"></plist>");
    QTest::newRow("binary plist") << QByteArray("bplist00\xd1\x01\x02", 11);
    QTest::newRow("wrong types") << PlistText(
        QStringLiteral("<key>Colors</key><integer>5</integer>"
                       "<key>DisplayNameFontSize</key><string>big</string>"
                       "<key>OtherInfoFontSize</key><real>12</real>"));
    QTest::newRow("unusable values") << PlistText(
        QStringLiteral("<key>Colors</key><string>  </string>"
                       "<key>DisplayNameFontSize</key><integer>0</integer>"
                       "<key>OtherInfoFontSize</key><integer>-3</integer>"));
    QTest::newRow("colours garbled") << PlistText(QStringLiteral("<key>Colors</key><string>red green blue</string>"));
  }
  void damagedFileGivesTheDefaults() {
    QFETCH(QByteArray, bytes);
    PrefsFolders f;
    RecordingServices services;
    const QString path = f.Primary(kSub, kFile);
    QVERIFY(PrefsFolders::Write(path, bytes));
    Quorvel_Prefs prefs(f.folders);
    VerifyDefaults(prefs);
    QVERIFY(services.messages.isEmpty());
    // The defaults were written back over the damage.
    Quorvel_Prefs reread(f.folders);
    VerifyDefaults(reread);
    QCOMPARE(zelk_PropertyList::FromXMLBytes(PrefsFolders::Read(path)).Count(), 3);
  }

  void oversizedFileIsNotRead() {
    PrefsFolders f;
    const QString path = f.Primary(kSub, kFile);
    QVERIFY(
        PrefsFolders::Write(path, PlistText(QStringLiteral("<key>DisplayNameFontSize</key><integer>20</integer>"))));
    QFile file(path);
    QVERIFY(file.resize(zelk_Preferences::kMaxFileSize + 1));  // sparse: cheap
    Quorvel_Prefs prefs(f.folders);
    VerifyDefaults(prefs);
  }

  void anIntegerStoredAsTextReadsAsANumber() {
    PrefsFolders f;
    QVERIFY(PrefsFolders::Write(f.Primary(kSub, kFile),
                                PlistText(QStringLiteral("<key>DisplayNameFontSize</key><string>14</string>"
                                                         "<key>Huge</key><string>99999999999999999999</string>"))));
    Quorvel_Prefs prefs(f.folders);
    QCOMPARE(prefs.GetIntegerPref(Quorvel_Prefs::kDisplayNameFontSize), 14);
    QCOMPARE(prefs.GetPrefType(Quorvel_Prefs::kDisplayNameFontSize), QStringLiteral("string"));  // left as it was
    QVERIFY(prefs.HasStringPref(Quorvel_Prefs::kDisplayNameFontSize));
    QVERIFY(!prefs.HasIntegerPref(Quorvel_Prefs::kDisplayNameFontSize));
    QCOMPARE(prefs.GetIntegerPref(QStringLiteral("Huge")), std::numeric_limits<qint64>::min());
  }

  void typedGettersAndSetters() {
    PrefsFolders f;
    zelk_Preferences prefs(QStringLiteral("t.plist"), QStringLiteral(" sub "), f.folders);
    QCOMPARE(prefs.pAppSupportSubFolderName, QStringLiteral("sub"));
    prefs.SetStringPref(QStringLiteral("A"), QStringLiteral("7"));
    prefs.SetBooleanPref(QStringLiteral("B"), true);
    prefs.SetIntegerPref(QStringLiteral("C"), -5);
    auto list = std::make_shared<zelk_ArrayProperty>();
    list->Append("x");
    list->Append(2);
    list->Append(true);
    prefs.SetProperty(QStringLiteral("D"), list);

    // Each getter answers only for its own type (the integer getter also reads text).
    QCOMPARE(prefs.GetStringPref(QStringLiteral("A")), QStringLiteral("7"));
    QCOMPARE(prefs.GetIntegerPref(QStringLiteral("A")), 7);
    QCOMPARE(prefs.GetBooleanPref(QStringLiteral("A")), false);
    QCOMPARE(prefs.GetBooleanPref(QStringLiteral("B")), true);
    QCOMPARE(prefs.GetStringPref(QStringLiteral("B")), QString());
    QCOMPARE(prefs.GetIntegerPref(QStringLiteral("B")), 0);
    QCOMPARE(prefs.GetIntegerPref(QStringLiteral("C")), -5);
    QCOMPARE(prefs.GetStringArrayPref(QStringLiteral("D")), QStringList({"x", "2", "true"}));
    QCOMPARE(prefs.GetStringArrayPref(QStringLiteral("A")), QStringList());
    QVERIFY(prefs.HasArrayPref(QStringLiteral("D")));
    QVERIFY(prefs.HasBooleanPref(QStringLiteral("b")));  // keys ignore letter case
    QVERIFY(!prefs.HasBooleanPref(QStringLiteral("Missing")));
    QCOMPARE(prefs.GetPrefType(QStringLiteral("Missing")), QString());
    QCOMPARE(prefs.GetIntegerPref(QStringLiteral("Missing")), 0);

    // A setter of another type replaces the property, in the same place.
    prefs.SetIntegerPref(QStringLiteral("A"), 8);
    QCOMPARE(prefs.GetPrefType(QStringLiteral("A")), QStringLiteral("integer"));
    QCOMPARE(prefs.pPlist.GetKey(0), QStringLiteral("A"));
    // A setter of the same type updates the property itself.
    const zelk_PropertyPtr before = prefs.GetProperty(QStringLiteral("C"));
    prefs.SetIntegerPref(QStringLiteral("C"), 6);
    QCOMPARE(prefs.GetProperty(QStringLiteral("C")), before);

    QVERIFY(prefs.Save());
    zelk_Preferences back(QStringLiteral("t.plist"), QStringLiteral("sub"), f.folders);
    QCOMPARE(Describe(back.pPlist.pRoot), Describe(prefs.pPlist.pRoot));
  }

  void folderItems() {
    PrefsFolders f;
    using Op = zelk_Preferences::eOperationType;
    zelk_Preferences prefs(QStringLiteral("p.plist"), QStringLiteral("sub"), f.folders);
    // Reading creates nothing.
    QCOMPARE(prefs.GetPrefFileFolderItem(Op::Reading), QString());
    QVERIFY(!QFileInfo::exists(f.folders.userConfig));
    QCOMPARE(prefs.GetUserAppSupportSubFolderFolderItem(QStringLiteral("x"), Op::Reading), QString());
    // Writing makes the folders but not the file.
    const QString path = prefs.GetPrefFileFolderItem(Op::Writing);
    QCOMPARE(path, f.Primary(QStringLiteral("sub"), QStringLiteral("p.plist")));
    QVERIFY(QFileInfo(QFileInfo(path).path()).isDir());
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(prefs.GetUserAppSupportSubFolderFolderItem(QStringLiteral("x"), Op::Writing),
             f.folders.userData + QStringLiteral("/x"));
    // Names never lead out of their folder.
    QCOMPARE(zelk_Preferences::GetSubfolderFolderItem(f.folders.userConfig, QStringLiteral(".."), Op::Writing),
             QString());
    QCOMPARE(zelk_Preferences::GetFileFolderItem(f.folders.userConfig, QStringLiteral("a/b"), Op::Writing), QString());
    // A folder where the file should be: not a file for reading or writing.
    QVERIFY(QDir().mkpath(path));
    QCOMPARE(prefs.GetPrefFileFolderItem(Op::Reading), QString());
    QCOMPARE(prefs.GetPrefFileFolderItem(Op::Writing), QString());
    // The shared folders are looked up, never made.
    QCOMPARE(prefs.GetSharedAppSupportSubFolderFolderItem(QStringLiteral("x"), Op::Writing), QString());
    QCOMPARE(prefs.GetSharedPreferenceFileFolderItem(QStringLiteral("x"), Op::Writing), QString());
  }

  void aFailedSaveSaysSoAndKeepsTheValues() {
    PrefsFolders f;
    RecordingServices services;
    // A plain file stands where the sub-folder should be.
    QVERIFY(PrefsFolders::Write(f.folders.userConfig + QLatin1Char('/') + kSub, "not a folder"));
    Quorvel_Prefs prefs(f.folders);
    QCOMPARE(services.messages, QStringList{QStringLiteral("There was a problem saving the preferences.")});
    VerifyDefaults(prefs);  // in memory all the same
    prefs.SetIntegerPref(Quorvel_Prefs::kDisplayNameFontSize, 20);
    QVERIFY(!prefs.Save());
    QCOMPARE(prefs.GetIntegerPref(Quorvel_Prefs::kDisplayNameFontSize), 20);
    QCOMPARE(PrefsFolders::Read(f.folders.userConfig + QLatin1Char('/') + kSub), QByteArray("not a folder"));
  }

  void savingReplacesTheFileWholeNeverInPlace() {
    PrefsFolders f;
    Quorvel_Prefs prefs(f.folders);
    const QString path = f.Primary(kSub, kFile);
    const QByteArray before = PrefsFolders::Read(path);
    // A reader holding the old file open keeps seeing all of the old bytes:
    // the new file was written beside it and moved into place, so a crash
    // mid-write could only ever lose the new file, not the user's settings.
    QFile held(path);
    QVERIFY(held.open(QIODevice::ReadOnly));
    prefs.SetStringPref(QStringLiteral("Padding"), QString(20000, QLatin1Char('x')));
    QVERIFY(prefs.Save());
    QCOMPARE(held.readAll(), before);
    QVERIFY(PrefsFolders::Read(path).size() > 20000);
    // No temporary file is left behind.
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{kFile});
  }

  void everyTruncationOfTheFileLoads() {
    PrefsFolders f;
    {
      Quorvel_Prefs prefs(f.folders);
      prefs.SetProperty(QStringLiteral("Nested"), std::make_shared<zelk_DictProperty>());
      QVERIFY(prefs.Save());
    }
    const QString path = f.Primary(kSub, kFile);
    const QByteArray whole = PrefsFolders::Read(path);
    for (qsizetype n = 0; n < whole.size(); n += 7) {
      QVERIFY(PrefsFolders::Write(path, whole.left(n)));
      Quorvel_Prefs prefs(f.folders);
      QVERIFY(Quorvel_Prefs::IsColorSettingsText(prefs.GetStringPref(Quorvel_Prefs::kColors)));
      QVERIFY(Quorvel_Prefs::IsUsableFontSize(prefs.GetIntegerPref(Quorvel_Prefs::kOtherInfoFontSize)));
    }
  }
};

QVL_TEST_CLASS(PreferencesTest)
#include "tst_Preferences.moc"
