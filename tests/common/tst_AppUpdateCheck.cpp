// The update check without network or windows: versions and their order,
// reading the version data, when a check is due, the addresses it accepts,
// and whole check runs over a fetcher that answers what the test says.

#include "FakeUpdateFetcher.h"
#include "TestRunner.h"
#include "zelk_AppUpdateCheck.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using zelk_AppUpdateCheck::eOutcome;

// This lets the test tables store the enum in a column and QFETCH read it back. The macro has to
// stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(eOutcome)

namespace {

using UpdateFixture::Deliver;
using UpdateFixture::Received;

// (Addresses go in ordinary string literals: moc misreads "//" inside raw ones.)
const QByteArray kNewerRelease =
    "{\"VersionInfoVersion\": 1,"
    " \"LatestReleaseVersionInfo\": {\"Major\": 2, \"Minor\": 1, \"Bug\": 0},"
    " \"LatestCriticalReleaseVersionInfo\": {\"Major\": 1, \"Minor\": 0, \"Bug\": 0},"
    " \"DownloadURL\": \"https://example.org/get\", \"ReleaseNotesURL\": \"https://example.org/notes\"}";

// The same version as kRunning, so a check that receives it finds nothing newer.
const QByteArray kSameRelease =
    R"({"VersionInfoVersion": 1, "LatestReleaseVersionInfo": {"Major": 2, "Minor": 0, "Bug": 0}})";

// The tests count time in whole seconds and in UTC, so the time zone of the machine plays no part.
QDateTime At(qint64 seconds) { return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC); }

// A final 2.0.0, the version taken to be running wherever a row does not bring its own.
const zelk_AppVersionInfo kRunning(2, 0, 0);

}  // namespace

// The tests go from the parts to the whole: comparing versions, evaluating received data, deciding
// when a check is due, judging addresses and keeping the status file. The last two run the checker
// itself with a fake fetcher and a clock set by the test, so answers arrive when Deliver is called
// and no time has to pass.
class tst_AppUpdateCheck : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The expected numbers are 1 when mine is newer, 2 when theirs is, 3 when they are equal and 0
  // when no comparison is possible. The stage runs from 0 for development through 1 for alpha and
  // 2 for beta to 3 for final.
  void compare_data() {
    QTest::addColumn<QList<int>>("mine");    // major, minor, bug, stage, nonrelease
    QTest::addColumn<QList<int>>("theirs");  // empty: no other version
    QTest::addColumn<int>("expected");
    QTest::newRow("equal") << QList<int>{2, 0, 0, 3, 0} << QList<int>{2, 0, 0, 3, 0} << 3;
    // The nonrelease number counts only before the final stage, so 4 against 9 makes no difference
    // here.
    QTest::newRow("final ignores its nonrelease") << QList<int>{2, 0, 0, 3, 4} << QList<int>{2, 0, 0, 3, 9} << 3;
    // 3.0.0 in development is newer than the final 2.9.9: the stage is looked at only when all
    // three numbers are equal.
    QTest::newRow("major decides first") << QList<int>{3, 0, 0, 0, 0} << QList<int>{2, 9, 9, 3, 0} << 1;
    // Minor 0 against 1 settles it before the bug numbers 9 and 0 are reached.
    QTest::newRow("minor older") << QList<int>{2, 0, 9, 3, 0} << QList<int>{2, 1, 0, 3, 0} << 2;
    // 10 against 9 must be compared as numbers; as text, "10" would sort before "9".
    QTest::newRow("bug newer") << QList<int>{2, 0, 10, 3, 0} << QList<int>{2, 0, 9, 3, 0} << 1;
    // The stage outranks the nonrelease number, so the beta's 7 does not help it against a final
    // release.
    QTest::newRow("final beats beta") << QList<int>{2, 1, 0, 3, 0} << QList<int>{2, 1, 0, 2, 7} << 1;
    QTest::newRow("development before final") << QList<int>{2, 1, 0, 0, 9} << QList<int>{2, 1, 0, 3, 0} << 2;
    QTest::newRow("beta beats alpha") << QList<int>{2, 1, 0, 2, 1} << QList<int>{2, 1, 0, 1, 5} << 1;
    QTest::newRow("same stage by number") << QList<int>{2, 1, 0, 2, 2} << QList<int>{2, 1, 0, 2, 3} << 2;
    QTest::newRow("same pre-release") << QList<int>{2, 1, 0, 1, 4} << QList<int>{2, 1, 0, 1, 4} << 3;
    // Even the lowest possible version is newer than none at all.
    QTest::newRow("missing other is older") << QList<int>{0, 0, 0, 0, 0} << QList<int>{} << 1;
    // Stage 4 lies outside 0 to 3, which makes the version invalid, so the answer is 0 although
    // the numbers match.
    QTest::newRow("stage out of range") << QList<int>{2, 0, 0, 4, 0} << QList<int>{2, 0, 0, 3, 0} << 0;
    // One invalid side is enough, also when it is the other one.
    QTest::newRow("other negative") << QList<int>{2, 0, 0, 3, 0} << QList<int>{-1, 0, 0, 3, 0} << 0;
  }
  // Besides the answer itself the test checks the reverse comparison, where 1 and 2 change places
  // as 3 minus the answer and 3 stays 3. It leaves that out when there is no other version or the
  // answer is 0.
  void compare() {
    QFETCH(QList<int>, mine);
    QFETCH(QList<int>, theirs);
    QFETCH(int, expected);
    const zelk_AppVersionInfo a(mine[0], mine[1], mine[2], mine[3], mine[4]);
    std::optional<zelk_AppVersionInfo> b;
    // An empty list leaves b without a value, and the calls below then pass a null pointer for the
    // missing version.
    if (!theirs.isEmpty()) b.emplace(theirs[0], theirs[1], theirs[2], theirs[3], theirs[4]);
    QCOMPARE(a.CompareTo(b ? &*b : nullptr), expected);
    // Only the answer 1 counts as newer, so an impossible comparison gives false.
    QCOMPARE(a.IsNewerThan(b ? &*b : nullptr), expected == 1);
    // The other way round gives the mirror answer.
    if (b && expected != 0) QCOMPARE(b->CompareTo(&a), expected == 3 ? 3 : 3 - expected);
  }

  void versionString() {
    // A final release shows its three numbers alone. An earlier stage adds its letter and
    // nonrelease number, such as b4 for stage 2 with number 4.
    QCOMPARE(zelk_AppVersionInfo(2, 0, 0).VersionString(), QStringLiteral("2.0.0"));
    QCOMPARE(zelk_AppVersionInfo(2, 1, 3, 2, 4).VersionString(), QStringLiteral("2.1.3b4"));
    QCOMPARE(zelk_AppVersionInfo(1, 0, 0, 0, 12).VersionString(), QStringLiteral("1.0.0d12"));
    QVERIFY(zelk_AppVersionInfo(1, 0, 0, 1).IsPrerelease());
    QVERIFY(!zelk_AppVersionInfo::RunningAppVersionInfo().IsPrerelease());  // this build is a final release
  }

  // The rows separate three kinds of bad data: kMissingInfo for a required field that is absent,
  // kUnexpectedContents for a value or text of the wrong form, and kTooOld for a format number
  // other than 1.
  void versionData_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<eOutcome>("outcome");
    // This release equals kRunning, so a body that is read without trouble ends as up to date.
    const QByteArray rel = R"("LatestReleaseVersionInfo": {"Major": 2, "Minor": 0, "Bug": 0})";
    // more follows directly after the release object, so it has to be empty or begin with a comma.
    auto with = [&](const QByteArray& more) { return "{\"VersionInfoVersion\": 1, " + rel + more + "}"; };
    // This builds the release object from the given fields alone, which lets a row leave one out
    // or spoil it.
    auto release = [](const QByteArray& fields) {
      return R"({"VersionInfoVersion": 1, "LatestReleaseVersionInfo": {)" + fields + "}}";
    };
    QTest::newRow("minimal") << with("") << eOutcome::kUpToDate;
    // The pre-release 2.1.0b2 is ahead of the running 2.0.0 but is not offered to a final build. A
    // critical release given as null is accepted like one that is absent.
    QTest::newRow("every field")
        << with(
               ", \"LatestPrereleaseVersionInfo\": {\"Major\": 2, \"Minor\": 1, \"Bug\": 0,"
               " \"StageCodeLetter\": \"b\", \"Nonrelease\": 2}, \"LatestCriticalReleaseVersionInfo\": null,"
               " \"DownloadURL\": \"https://x.org/d\", \"ProductURL\": \"https://x.org\","
               " \"ReleaseNotesURL\": \"https://x.org/n\"")
        << eOutcome::kUpToDate;
    QTest::newRow("empty body") << QByteArray() << eOutcome::kUnexpectedContents;
    QTest::newRow("not JSON") << QByteArray("<html>") << eOutcome::kUnexpectedContents;
    QTest::newRow("an array") << QByteArray("[1]") << eOutcome::kUnexpectedContents;
    // The bytes ff and fe cannot occur in UTF-8, so the body is refused although its format number
    // is good.
    QTest::newRow("bad UTF-8") << QByteArray("{\"DownloadURL\": \"\xff\xfe\", \"VersionInfoVersion\": 1}")
                               << eOutcome::kUnexpectedContents;
    // The format number is judged first: this body also lacks the release, yet the outcome is
    // kTooOld and not kMissingInfo.
    QTest::newRow("format 2") << QByteArray(R"({"VersionInfoVersion": 2, "Whatever": []})") << eOutcome::kTooOld;
    QTest::newRow("format 0") << QByteArray(R"({"VersionInfoVersion": 0})") << eOutcome::kTooOld;
    QTest::newRow("format missing") << "{" + rel + "}" << eOutcome::kMissingInfo;
    // A number written as text is not converted; the same holds for the major number further down.
    QTest::newRow("format as text") << QByteArray(R"({"VersionInfoVersion": "1"})") << eOutcome::kUnexpectedContents;
    QTest::newRow("release missing") << QByteArray(R"({"VersionInfoVersion": 1})") << eOutcome::kMissingInfo;
    QTest::newRow("release not an object")
        << QByteArray(R"({"VersionInfoVersion": 1, "LatestReleaseVersionInfo": 2})") << eOutcome::kUnexpectedContents;
    QTest::newRow("major missing") << release(R"("Minor": 0, "Bug": 0)") << eOutcome::kMissingInfo;
    QTest::newRow("major as text") << release(R"("Major": "2", "Minor": 0, "Bug": 0)") << eOutcome::kUnexpectedContents;
    // Version numbers must be whole, not negative and within range. The fraction, the -1 and 1e12,
    // which is far beyond a 32-bit integer, are refused instead of being rounded or cut.
    QTest::newRow("fraction") << release(R"("Major": 2, "Minor": 0.5, "Bug": 0)") << eOutcome::kUnexpectedContents;
    QTest::newRow("negative") << release(R"("Major": 2, "Minor": 0, "Bug": -1)") << eOutcome::kUnexpectedContents;
    QTest::newRow("huge") << release(R"("Major": 1e12, "Minor": 0, "Bug": 0)") << eOutcome::kUnexpectedContents;
    // A release carries no stage letter, as in the minimal body. Writing f for it is refused, and
    // so are an empty text and a number.
    QTest::newRow("stage letter f") << release(R"("Major": 2, "Minor": 0, "Bug": 0, "StageCodeLetter": "f")")
                                    << eOutcome::kUnexpectedContents;
    QTest::newRow("stage letter empty") << release(R"("Major": 2, "Minor": 0, "Bug": 0, "StageCodeLetter": "")")
                                        << eOutcome::kUnexpectedContents;
    QTest::newRow("stage as number") << release(R"("Major": 2, "Minor": 0, "Bug": 0, "StageCodeLetter": 1)")
                                     << eOutcome::kUnexpectedContents;
    // Optional fields may be left out, but one that is present must have the right type.
    QTest::newRow("address not text") << with(R"(, "DownloadURL": 5)") << eOutcome::kUnexpectedContents;
    QTest::newRow("pre-release not an object")
        << with(R"(, "LatestPrereleaseVersionInfo": [])") << eOutcome::kUnexpectedContents;
  }
  void versionData() {
    QFETCH(QByteArray, body);
    QFETCH(eOutcome, outcome);
    // Evaluate is called directly with a received answer of status 200, so only the reading of the
    // body is tested and no checker is involved.
    const auto result = zelk_AppUpdateCheck::Evaluate(Received(200, body), kRunning);
    QCOMPARE(result.outcome, outcome);
    // The user needs a text for every outcome, so none of these may have an empty message.
    QVERIFY(!zelk_AppUpdateCheck::MessageFor(outcome).isEmpty());
  }

  // A different format number has its own exception type, which lets it be told apart from damaged
  // data. A lone brace and 70000 blanks both count as version data that cannot be used.
  void aNewerFormatThrowsItsOwnException() {
    QVERIFY_THROWS_EXCEPTION(zelk_UnexpectedVersionDataVersionException,
                             zelk_LatestAppVersionInfo(R"({"VersionInfoVersion": 3})"));
    QVERIFY_THROWS_EXCEPTION(zelk_VersionDataException, zelk_LatestAppVersionInfo("{"));
    QVERIFY_THROWS_EXCEPTION(zelk_VersionDataException, zelk_LatestAppVersionInfo(QByteArray(70000, ' ')));
  }

  // The newest version and the critical flag are separate answers: one says what to offer, the
  // other whether a critical version newer than the running one exists.
  void whatIsNewer_data() {
    QTest::addColumn<QList<int>>("running");  // major, minor, bug, stage, nonrelease
    QTest::addColumn<QByteArray>("versions");
    QTest::addColumn<QString>("newest");  // empty: up to date
    QTest::addColumn<bool>("critical");
    const QList<int> final200{2, 0, 0, 3, 0};
    // This is 2.1.0b1, a pre-release build, which is why the last two rows take pre-releases into
    // account.
    const QList<int> beta210{2, 1, 0, 2, 1};
    QTest::newRow("newer release") << final200
                                   << QByteArray(R"("LatestReleaseVersionInfo": {"Major": 2, "Minor": 0, "Bug": 1})")
                                   << "2.0.1" << false;
    QTest::newRow("same release") << final200
                                  << QByteArray(R"("LatestReleaseVersionInfo": {"Major": 2, "Minor": 0, "Bug": 0})")
                                  << QString() << false;
    // The critical 2.0.1 is newer than the running 2.0.0 and sets the flag, but the version
    // offered is the highest one, 2.2.0.
    QTest::newRow("critical and a newer release")
        << final200 << QByteArray(R"("LatestReleaseVersionInfo": {"Major": 2, "Minor": 2, "Bug": 0},
                        "LatestCriticalReleaseVersionInfo": {"Major": 2, "Minor": 0, "Bug": 1})")
        << "2.2.0" << true;
    // The critical 1.9.0 lies behind the running version and so gives neither an update nor the
    // flag.
    QTest::newRow("old critical is no update")
        << final200 << QByteArray(R"("LatestReleaseVersionInfo": {"Major": 2, "Minor": 0, "Bug": 0},
                        "LatestCriticalReleaseVersionInfo": {"Major": 1, "Minor": 9, "Bug": 0})")
        << QString() << false;
    // Not even a critical pre-release with a higher major number reaches a final build.
    QTest::newRow("a final build ignores pre-releases")
        << final200 << QByteArray(R"("LatestReleaseVersionInfo": {"Major": 2, "Minor": 0, "Bug": 0},
                        "LatestCriticalPrereleaseVersionInfo": {"Major": 3, "Minor": 0, "Bug": 0, "StageCodeLetter": "a"})")
        << QString() << false;
    // The release 2.0.0 is older than the running beta, so b2 is what remains to be offered over
    // b1.
    QTest::newRow("a beta build sees a newer beta")
        << beta210 << QByteArray(R"("LatestReleaseVersionInfo": {"Major": 2, "Minor": 0, "Bug": 0},
                        "LatestPrereleaseVersionInfo": {"Major": 2, "Minor": 1, "Bug": 0, "StageCodeLetter": "b", "Nonrelease": 2})")
        << "2.1.0b2" << false;
    // The final 2.1.0 is offered because it ranks above b5 of the same numbers. The flag is still
    // set, since the critical b5 is newer than the running b1.
    QTest::newRow("a beta build and its final release")
        << beta210 << QByteArray(R"("LatestReleaseVersionInfo": {"Major": 2, "Minor": 1, "Bug": 0},
                        "LatestCriticalPrereleaseVersionInfo": {"Major": 2, "Minor": 1, "Bug": 0, "StageCodeLetter": "b", "Nonrelease": 5})")
        << "2.1.0" << true;
  }
  void whatIsNewer() {
    QFETCH(QList<int>, running);
    QFETCH(QByteArray, versions);
    QFETCH(QString, newest);
    QFETCH(bool, critical);
    const zelk_AppVersionInfo me(running[0], running[1], running[2], running[3], running[4]);
    // The rows give only the version fields; the format number they all need is added here.
    const auto result =
        zelk_AppUpdateCheck::Evaluate(Received(200, "{\"VersionInfoVersion\": 1, " + versions + "}"), me);
    QCOMPARE(result.outcome, newest.isEmpty() ? eOutcome::kUpToDate : eOutcome::kUpdateAvailable);
    // Without an update there is no newest version, and the empty text stands for that.
    QCOMPARE(result.newest ? result.newest->VersionString() : QString(), newest);
    QCOMPARE(result.critical, critical);
  }

  void whenDue_data() {
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<qint64>("lastSuccess");  // 0: never checked
    QTest::addColumn<qint64>("now");
    QTest::addColumn<bool>("due");
    // The starting point is arbitrary; the rows depend only on the distance from it.
    const qint64 t = 1700000000;
    // Never wins over the rule that a first check is due at once, and an empty or unknown schedule
    // behaves the same way.
    QTest::newRow("Never, never checked") << "Never" << qint64(0) << t << false;
    QTest::newRow("Never, checked long ago") << "Never" << qint64(1) << t << false;
    QTest::newRow("no schedule chosen") << QString() << qint64(0) << t << false;
    QTest::newRow("unknown schedule") << "Hourly" << qint64(0) << t << false;
    QTest::newRow("Daily, never checked") << "Daily" << qint64(0) << t << true;
    // A day is 86400 seconds and the limit itself counts as due: 86399 is too early, 86400 is
    // enough.
    QTest::newRow("Daily, a second short") << "Daily" << t << t + 86399 << false;
    QTest::newRow("Daily, a day on") << "Daily" << t << t + 86400 << true;
    QTest::newRow("daily in lower case") << "daily" << t << t + 86400 << true;
    // Six days are 518400 seconds, short of the 604800 in a week.
    QTest::newRow("Weekly, six days") << "Weekly" << t << t + 6 * 86400 << false;
    QTest::newRow("Weekly, a week") << "Weekly" << t << t + 604800 << true;
    // A month is a fixed 30 days or 2592000 seconds, whatever the calendar says; 29 days make
    // 2505600.
    QTest::newRow("Monthly, 29 days") << "Monthly" << t << t + 29 * 86400 << false;
    QTest::newRow("Monthly, 30 days") << "Monthly" << t << t + 2592000 << true;
    // The last check lies 10 seconds in the future. Waiting for the clock to catch up could delay
    // the next check by far more than the schedule allows, so it is due now.
    QTest::newRow("clock set back") << "Monthly" << t << t - 10 << true;
  }
  void whenDue() {
    QFETCH(QString, frequency);
    QFETCH(qint64, lastSuccess);
    QFETCH(qint64, now);
    QFETCH(bool, due);
    zelk_LastCheckForAppUpdateInfo status;
    status.LastSuccessfulAppUpdateCheck = lastSuccess;
    status.LastAppUpdateCheckAttempt = lastSuccess;
    // A time of 0 for the last success is what stands for never having checked.
    QCOMPARE(status.HasNeverChecked(), lastSuccess == 0);
    QCOMPARE(status.NeedsToCheck(frequency, At(now)), due);
  }

  // There are two questions for each address: whether a check may fetch it, and whether it may
  // switch the check on. The second is stricter, as the two rows with capital letters show.
  void addresses_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("safe");
    QTest::addColumn<bool>("enables");  // may switch the check on
    QTest::newRow("https") << "https://updates.example.org/quorvel.json" << true << true;
    QTest::newRow("upper-case letters") << "https://Updates.example.org/Q.json" << true << false;
    // URL schemes do not depend on case, so the address may be fetched, but the capitals keep it
    // from switching the check on.
    QTest::newRow("upper-case scheme") << "HTTPS://example.org/" << true << false;
    QTest::newRow("http") << "http://example.org/q.json" << false << false;
    QTest::newRow("ftp") << "ftp://example.org/q.json" << false << false;
    QTest::newRow("file") << "file:///etc/passwd" << false << false;
    QTest::newRow("scheme only") << "https://" << false << false;
    // Three slashes leave the host empty, so the right scheme alone is not enough.
    QTest::newRow("no host") << "https:///q.json" << false << false;
    // The address is taken as it stands; a blank in front is not trimmed away.
    QTest::newRow("leading blank") << " https://example.org/" << false << false;
    QTest::newRow("bad character") << "https://exa mple.org/" << false << false;
    QTest::newRow("empty") << QString() << false << false;
  }
  void addresses() {
    QFETCH(QString, address);
    QFETCH(bool, safe);
    QFETCH(bool, enables);
    QCOMPARE(zelk_AppUpdateCheck::IsSafeAddress(address), safe);
    QCOMPARE(zelk_AppUpdateCheck::EnablesCheck(address), enables);
  }

  void statusFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(zelk_LastCheckForAppUpdateInfo::kFileName));
    // Missing: a new status is written.
    zelk_LastCheckForAppUpdateInfo status = zelk_LastCheckForAppUpdateInfo::CreateOrLoad(path);
    QVERIFY(status.HasNeverChecked());
    // Creating the status also writes it, and the file must be readable straight away, not just
    // present.
    QVERIFY(QFile::exists(path));
    QVERIFY(zelk_LastCheckForAppUpdateInfo::Load(path));

    status.ProcessFailedCheck(At(1000));
    status.ProcessFailedCheck(At(2000));
    // Each failure moves the time of the last attempt and adds one to the count. The time of the
    // last success stays 0, so the check still counts as never made.
    QCOMPARE(status.LastAppUpdateCheckAttempt, 2000);
    QCOMPARE(status.ConsecutiveAppUpdateCheckFailures, 2);
    QVERIFY(status.HasNeverChecked());
    QVERIFY(status.Save(path));
    auto loaded = zelk_LastCheckForAppUpdateInfo::Load(path);
    QVERIFY(loaded);
    // Comparing the JSON texts covers all the fields that are written, without naming each one.
    QCOMPARE(loaded->BuildJsonString(), status.BuildJsonString());
    status.ProcessSuccessfulCheck(At(3000));
    // A success sets both times, as it is an attempt too, and ends the run of failures.
    QCOMPARE(status.LastSuccessfulAppUpdateCheck, 3000);
    QCOMPARE(status.LastAppUpdateCheckAttempt, 3000);
    QCOMPARE(status.ConsecutiveAppUpdateCheckFailures, 0);

    // Texts that are no good status.
    for (const QByteArray& bad :
         {QByteArray("garbage"), QByteArray("[]"), QByteArray(R"({"LastAppUpdateCheckAttempt": 1})"),
          QByteArray(R"({"LastAppUpdateCheckAttempt": 1, "LastSuccessfulAppUpdateCheck": -5,
                         "ConsecutiveAppUpdateCheckFailures": 0})"),
          QByteArray(R"({"LastAppUpdateCheckAttempt": 1, "LastSuccessfulAppUpdateCheck": 5,
                         "ConsecutiveAppUpdateCheckFailures": 1.5})"),
          QByteArray(R"({"LastAppUpdateCheckAttempt": 1, "LastSuccessfulAppUpdateCheck": 5,
                         "ConsecutiveAppUpdateCheckFailures": 5000000000})")})
      QVERIFY2(!zelk_LastCheckForAppUpdateInfo::FromJsonString(bad), bad.constData());

    // A bad file is replaced by a new status.
    QFile file(path);
    // Opening for writing alone empties the file first, so the text written next is its whole
    // contents.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not json");
    // Closing writes out what is still buffered; without it the reads below might not see the
    // text.
    file.close();
    // The damaged file does not raise an error: the caller gets a fresh status, and the file on
    // disk can be loaded again.
    QVERIFY(zelk_LastCheckForAppUpdateInfo::CreateOrLoad(path).HasNeverChecked());
    QVERIFY(zelk_LastCheckForAppUpdateInfo::Load(path));
  }

  void checkRuns_data() {
    // The kind travels as an int because only eOutcome is declared as a metatype above; the test
    // turns it back into the enum.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<eOutcome>("outcome");
    QTest::newRow("newer version") << int(zelk_UpdateFetchResult::kReceived) << 200 << kNewerRelease
                                   << eOutcome::kUpdateAvailable;
    QTest::newRow("up to date") << int(zelk_UpdateFetchResult::kReceived) << 200 << kSameRelease << eOutcome::kUpToDate;
    QTest::newRow("not found") << int(zelk_UpdateFetchResult::kReceived) << 404 << QByteArray("gone")
                               << eOutcome::kNotFound;
    // The HTTP status is judged before the body, so good data under a 500 is not used.
    QTest::newRow("server error with good data")
        << int(zelk_UpdateFetchResult::kReceived) << 500 << kSameRelease << eOutcome::kNotFound;
    // 204 is a success in HTTP but brings no version data, so it is treated like a missing page.
    QTest::newRow("no content") << int(zelk_UpdateFetchResult::kReceived) << 204 << QByteArray() << eOutcome::kNotFound;
    QTest::newRow("no connection") << int(zelk_UpdateFetchResult::kConnectionFailed) << 0 << QByteArray()
                                   << eOutcome::kNoConnection;
    // The status is 200, but a body over the size limit ends the fetch, so the outcome comes from
    // the kind and not from the status.
    QTest::newRow("body too large") << int(zelk_UpdateFetchResult::kTooLarge) << 200 << QByteArray()
                                    << eOutcome::kUnexpectedContents;
    QTest::newRow("too old") << int(zelk_UpdateFetchResult::kReceived) << 200
                             << QByteArray(R"({"VersionInfoVersion": 2})") << eOutcome::kTooOld;
  }
  void checkRuns() {
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(eOutcome, outcome);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("status.txt"));
    // The log and the clock value are declared before the checker, whose functions refer to them,
    // so they are destroyed after it.
    FakeFetcher::Log log;
    qint64 now = 5000;
    // The checker receives one function that makes a fetcher and one that tells the time, which is
    // how the test takes the place of network and clock.
    zelk_AppUpdateChecker checker(
        path, kRunning, [&log] { return std::make_unique<FakeFetcher>(log); }, [&now] { return At(now); });
    QCOMPARE(log.made, 0);  // nothing is made before a check starts
    // The status file is there as soon as the checker exists, before any check.
    QVERIFY(QFile::exists(path));

    std::optional<zelk_AppUpdateCheck::Result> got;
    const QString address = QStringLiteral("https://updates.example.org/q.json");
    // Start returns while the answer is still outstanding; got stays empty until Deliver below
    // hands over the result.
    QCOMPARE(checker.Start(address, [&got](const auto& r) { got = r; }), zelk_AppUpdateChecker::kStarted);
    QCOMPARE(log.urls, QList<QUrl>{QUrl(address)});
    QVERIFY(checker.IsRunning());
    // A second check is refused while the first is running, and the refusal must not disturb the
    // one under way.
    QCOMPARE(checker.Start(address, {}), zelk_AppUpdateChecker::kAlreadyRunning);
    // The clock moves on between request and answer, so the 6000 expected on disk shows that the
    // time of the answer is recorded, not the 5000 of the start.
    now = 6000;
    zelk_UpdateFetchResult fetched;
    fetched.kind = zelk_UpdateFetchResult::eKind(kind);
    fetched.httpStatus = status;
    fetched.body = body;
    Deliver(log, fetched);
    // The report arrives within Deliver, so there is no event loop to wait for.
    QVERIFY(got);
    QVERIFY(!checker.IsRunning());
    QCOMPARE(got->outcome, outcome);

    // The status began empty, so after this one check a success leaves its time and no failures,
    // while a failure leaves the success time at 0 and a count of 1. The attempt is recorded
    // either way.
    const bool success = zelk_AppUpdateCheck::IsSuccess(outcome);
    const auto onDisk = zelk_LastCheckForAppUpdateInfo::Load(path);
    QVERIFY(onDisk);
    QCOMPARE(onDisk->LastAppUpdateCheckAttempt, 6000);
    QCOMPARE(onDisk->LastSuccessfulAppUpdateCheck, success ? 6000 : 0);
    QCOMPARE(onDisk->ConsecutiveAppUpdateCheckFailures, success ? 0 : 1);
    if (outcome == eOutcome::kUpdateAvailable) {
      QCOMPARE(got->newest->VersionString(), QStringLiteral("2.1.0"));
      // The critical release in kNewerRelease is 1.0.0, older than the running 2.0.0, so the
      // update is not marked critical.
      QVERIFY(!got->critical);
      QCOMPARE(got->downloadURL, QStringLiteral("https://example.org/get"));
      QCOMPARE(got->releaseNotesURL, QStringLiteral("https://example.org/notes"));
    }
    // A second check reuses the fetcher.
    QCOMPARE(checker.Start(address, {}), zelk_AppUpdateChecker::kStarted);
    // The count is still 1 after the second start, so the fetcher made for the first check was
    // used again.
    QCOMPARE(log.made, 1);
  }

  // Three ways for a check to come to nothing differ in what they leave behind: a bad address
  // leaves no record and no report, a request that cannot start leaves both, and a cancelled check
  // adds neither.
  void checksThatNeverStart() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("status.txt"));
    FakeFetcher::Log log;
    zelk_AppUpdateChecker checker(
        path, kRunning, [&log] { return std::make_unique<FakeFetcher>(log); }, [] { return At(7000); });
    int reports = 0;
    // Addresses that are not https are never fetched and leave no record.
    for (const char* bad : {"http://updates.example.org/q.json", "ftp://x.org/", "", "https://"})
      QCOMPARE(checker.Start(QString::fromLatin1(bad), [&](const auto&) { ++reports; }),
               zelk_AppUpdateChecker::kBadAddress);
    // The address is judged before a fetcher is made, so the factory has not been called at all.
    QCOMPARE(log.made, 0);
    QCOMPARE(reports, 0);
    QVERIFY(checker.Status().LastAppUpdateCheckAttempt == 0);

    // A request that cannot start is a failed check.
    log.refuse = true;
    std::optional<zelk_AppUpdateCheck::Result> got;
    QCOMPARE(checker.Start(QStringLiteral("https://x.org/q"), [&](const auto& r) { got = r; }),
             zelk_AppUpdateChecker::kCannotStart);
    // The report has already come when Start returns, so a caller has to expect its function to
    // run inside that call.
    QVERIFY(got);
    QCOMPARE(got->outcome, eOutcome::kInternalError);
    QCOMPARE(zelk_AppUpdateCheck::MessageFor(got->outcome),
             QStringLiteral("Internal error checking for updates. Please check our website for the latest version."));
    // The bad addresses were not counted, so this is the first failure.
    QCOMPARE(zelk_LastCheckForAppUpdateInfo::Load(path)->ConsecutiveAppUpdateCheckFailures, 1);
    QVERIFY(!checker.IsRunning());

    // A cancelled check records and reports nothing.
    log.refuse = false;
    // The result of the refused request is cleared, so that got can show whether the cancelled
    // check reports anything.
    got.reset();
    QCOMPARE(checker.Start(QStringLiteral("https://x.org/q"), [&](const auto& r) { got = r; }),
             zelk_AppUpdateChecker::kStarted);
    checker.Cancel();
    // Cancelling aborts the request in the fetcher itself and does not merely ignore its answer.
    QCOMPARE(log.aborts, 1);
    QVERIFY(!log.pending);
    QVERIFY(!got);
    QCOMPARE(zelk_LastCheckForAppUpdateInfo::Load(path)->ConsecutiveAppUpdateCheckFailures, 1);
  }
};

QVL_TEST_CLASS(tst_AppUpdateCheck)
#include "tst_AppUpdateCheck.moc"
