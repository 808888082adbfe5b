// Our property lists against a real peer: Python's plistlib reads what we
// write to the same values, and what plistlib writes we read to the same tree
// and save again without losing anything.

#include "PrefsTestUtil.h"
#include "TestRunner.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimeZone>

#include <limits>

namespace {

// The values both sides agree on. The script defines them once for both
// directions: "check FILE" compares FILE with them, "write FILE" writes them.
const char* kScript = R"PY(
import datetime, math, plistlib, struct, sys

expected = {
    "Text": "Tab\there & <less> \"q\" \u00e9 \U0001F600",
    "Blank": " ",
    "Empty": "",
    "Big": 9223372036854775807,
    "Small": -9223372036854775808,
    "Odd53": 9007199254740993,
    "Zero": 0,
    "Flag": True,
    "Off": False,
    "Stamp": datetime.datetime(2024, 2, 29, 23, 59, 58),
    "Blob": bytes(range(256)),
    "NoBytes": b"",
    "Reals": [0.1, -1e300, 5e-324, float("inf"), float("-inf"), -0.0, 2.0],
    "Nested": {
        "Inner": {"Deep": [1, "two", False, 3.25, {"k": datetime.datetime(1999, 12, 31, 0, 0, 0)}]},
        "EmptyDict": {},
        "EmptyList": [],
    },
}

def same(a, b, where="root"):
    if type(a) is not type(b):
        return "%s: %r is %s, expected %r" % (where, a, type(a).__name__, b)
    if isinstance(a, dict):
        if set(a) != set(b):
            return "%s: keys %r, expected %r" % (where, sorted(a), sorted(b))
        for k in a:
            r = same(a[k], b[k], where + "/" + k)
            if r: return r
        return None
    if isinstance(a, list):
        if len(a) != len(b):
            return "%s: %d items, expected %d" % (where, len(a), len(b))
        for i, (x, y) in enumerate(zip(a, b)):
            r = same(x, y, "%s/%d" % (where, i))
            if r: return r
        return None
    if isinstance(a, float):  # bit for bit, so -0.0 and 5e-324 count
        return None if struct.pack("<d", a) == struct.pack("<d", b) else "%s: %r, expected %r" % (where, a, b)
    return None if a == b else "%s: %r, expected %r" % (where, a, b)

mode, path = sys.argv[1], sys.argv[2]
if mode == "write":
    with open(path, "wb") as f:
        plistlib.dump(expected, f, sort_keys=False)
else:
    with open(path, "rb") as f:
        got = plistlib.load(f)
    problem = same(got, expected)
    if problem:
        print(problem)
        sys.exit(1)
print("OK")
)PY";

// The same values as our tree, in the same key order plistlib keeps.
std::shared_ptr<zelk_DictProperty> ExpectedTree() {
  // Must hold the same values as expected in the script; change both together. Stamp shows the
  // zone conversion: 1 March 2024 01:59:58 at two hours ahead of UTC is 29 February 23:59:58 in
  // UTC, the time the script expects.
  auto root = std::make_shared<zelk_DictProperty>();
  root->Add(QStringLiteral("Text"), QStringLiteral("Tab\there & <less> \"q\" \u00e9 \U0001F600"));
  root->Add(QStringLiteral("Blank"), QStringLiteral(" "));
  root->Add(QStringLiteral("Empty"), QString());
  root->Add(QStringLiteral("Big"), std::numeric_limits<qint64>::max());
  root->Add(QStringLiteral("Small"), std::numeric_limits<qint64>::min());
  // This is 9007199254740993, the first whole number a double cannot hold. Passed through a double
  // it would come back as ...992, so the entry catches integers handled as reals.
  root->Add(QStringLiteral("Odd53"), (qint64(1) << 53) + 1);
  root->Add(QStringLiteral("Zero"), 0);
  // The script compares types before values, so a flag saved as the integer 1 would fail although
  // Python treats True and 1 as equal.
  root->Add(QStringLiteral("Flag"), true);
  root->Add(QStringLiteral("Off"), false);
  // Given in another zone: the file holds it in UTC.
  root->Add(QStringLiteral("Stamp"), QDateTime(QDate(2024, 3, 1), QTime(1, 59, 58), QTimeZone(2 * 3600)));
  QByteArray all;
  // Covers every byte value, including zero and those above 127, so data cut at a zero byte or
  // treated as text would show.
  for (int i = 0; i < 256; ++i) all.append(char(i));
  root->Add(QStringLiteral("Blob"), std::make_shared<zelk_DataProperty>(all, false));
  root->Add(QStringLiteral("NoBytes"), std::make_shared<zelk_DataProperty>());
  auto reals = std::make_shared<zelk_ArrayProperty>();
  // The list holds the extremes: the smallest positive double, both infinities and negative zero.
  // The final 2.0 must stay a real, because the script rejects an integer 2 in its place.
  for (double v : {0.1, -1e300, 5e-324, std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity(), -0.0, 2.0})
    reals->Append(v);
  root->Add(QStringLiteral("Reals"), reals);
  auto deep = std::make_shared<zelk_ArrayProperty>();
  deep->Append(1);
  deep->Append("two");
  deep->Append(false);
  deep->Append(3.25);
  auto k = std::make_shared<zelk_DictProperty>();
  k->Add(QStringLiteral("k"), QDateTime(QDate(1999, 12, 31), QTime(0, 0), Qt::UTC));
  deep->Append(k);
  auto inner = std::make_shared<zelk_DictProperty>();
  inner->Add(QStringLiteral("Deep"), deep);
  auto nested = std::make_shared<zelk_DictProperty>();
  nested->Add(QStringLiteral("Inner"), inner);
  // Empty containers must survive as a dictionary and an array, neither dropped nor turned into
  // the other kind.
  nested->Add(QStringLiteral("EmptyDict"), std::make_shared<zelk_DictProperty>());
  nested->Add(QStringLiteral("EmptyList"), std::make_shared<zelk_ArrayProperty>());
  root->Add(QStringLiteral("Nested"), nested);
  return root;
}

}  // namespace

class PlistInteropTest : public QObject {
  Q_OBJECT

  QString m_python;

  // Runs the script; its output when it succeeded, a failure otherwise.
  void RunPython(const QString& mode, const QString& path, QString* output) {
    // A failing check here leaves only this helper, not the calling test. Callers therefore
    // compare the output with "OK" themselves.
    QProcess p;
    // Error output is merged in, so a Python traceback ends up in the failure text below.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // With -c, Python puts "-c" in sys.argv[0], so the script finds the mode at index 1 and the
    // path at index 2.
    p.start(m_python, {QStringLiteral("-c"), QString::fromUtf8(kScript), mode, path});
    // This is also false when the process could not be started at all, not just after the 60
    // seconds.
    QVERIFY2(p.waitForFinished(60000), "python3 did not finish");
    *output = QString::fromUtf8(p.readAll()).trimmed();
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(*output));
  }

 private Q_SLOTS:
  void initTestCase() {
    m_python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // Skipping in initTestCase skips all tests of the class, so a machine without Python reports a
    // skip rather than failures.
    if (m_python.isEmpty()) QSKIP("python3 is not on the PATH, so plistlib cannot be asked");
  }

  void plistlibReadsWhatWeWrite() {
    PrefsFolders f;
    zelk_Preferences prefs(QStringLiteral("ours.plist"), QStringLiteral("sub"), f.folders);
    // Replaces the whole tree, so the saved file holds exactly the expected keys; the script
    // reports extra keys as well as missing ones.
    prefs.pPlist.pRoot = ExpectedTree();
    QVERIFY(prefs.Save());
    QString out;
    RunPython(QStringLiteral("check"), f.Primary(QStringLiteral("sub"), QStringLiteral("ours.plist")), &out);
    QCOMPARE(out, QStringLiteral("OK"));
  }

  void weReadWhatPlistlibWritesAndSaveItWhole() {
    PrefsFolders f;
    const QString path = f.Primary(QStringLiteral("sub"), QStringLiteral("theirs.plist"));
    // The script's open() creates the file but not its folder, so the folder must be there first.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QString out;
    RunPython(QStringLiteral("write"), path, &out);
    // Must be constructed after the script has written the file: no separate load call follows,
    // and the tree is compared straight away.
    zelk_Preferences prefs(QStringLiteral("theirs.plist"), QStringLiteral("sub"), f.folders);
    QCOMPARE(Describe(prefs.pPlist.pRoot), Describe(ExpectedTree()));
    // Saved by us, read by plistlib: still the same values.
    QVERIFY(prefs.Save());
    // Save wrote to the same path, so this check reads our version of the file and no longer the
    // one plistlib made.
    RunPython(QStringLiteral("check"), path, &out);
    QCOMPARE(out, QStringLiteral("OK"));
  }
};

QVL_TEST_CLASS(PlistInteropTest)
#include "tst_PlistInterop.moc"
