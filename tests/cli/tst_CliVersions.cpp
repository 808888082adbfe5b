// quorvel-cli versions and compare on the small school of the versions
// tests: save, list, compare after a placement command moved a student,
// restore, rename, delete; the refusals and wrong usage.

#include "../versions/VersionsFixture.h"
#include "CliRunner.h"
#include "TestRunner.h"
#include "qvlDocumentFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Text that is not a JSON object gives an empty object, so the lookups made on it fail in the
// caller's comparisons rather than here.
QJsonObject Json(const QString& text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }

// The students of a page's box, by the info command.
QJsonArray BoxStudents(const QString& file, const char* kind, int n) {
  // kind is the JSON key of the boxes, "groups" or "sections", and n is the position of the box on
  // the first page, counted from 0. Reading through the command checks what was saved, not what is
  // in memory.
  const auto info = RunCli({QStringLiteral("info"), file, QStringLiteral("--json")});
  return Json(info.out)[QStringLiteral("pages")]
      .toArray()[0]
      .toObject()[QString::fromLatin1(kind)]
      .toArray()[n]
      .toObject()[QStringLiteral("students")]
      .toArray();
}

}  // namespace

// Both tests start from the same saved school and pass documents along a chain: each command reads
// one file and writes the next. The first test uses a, b and c, the second r, r2 and r3, so
// neither depends on the other having run.
class CliVersionsTest : public QObject, public CliFixture::Workspace {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // Start is given the file name and a function that writes the file. The function reports
    // whether saving worked, so a failed save stops the tests at the start.
    QVERIFY(Start("school.qvrl", [](const QString& path) {
      VersionsTest::School school;
      return qvlDocumentFile::Save(*school.document, path).ok;
    }));
  }

  // a.qvrl holds the saved version, b.qvrl the same version after a student has moved, and c.qvrl
  // the document after restoring it. That gives the compare and the restore a known state before
  // and after.
  void saveListCompareRestore() {
    auto run = RunCli({QStringLiteral("versions"), Path("school.qvrl"), QStringLiteral("-o"), Path("a.qvrl"),
                       QStringLiteral("--save"), QStringLiteral("Monday")});
    QCOMPARE(run.status, 0);
    run = RunCli({QStringLiteral("versions"), Path("a.qvrl"), QStringLiteral("--json")});
    QCOMPARE(run.status, 0);
    const QJsonArray list = Json(run.out)[QStringLiteral("versions")].toArray();
    // The school starts without versions, so the list holds just the one saved here.
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0].toObject()[QStringLiteral("name")].toString(), QStringLiteral("Monday"));
    QCOMPARE(list[0].toObject()[QStringLiteral("placed")].toInt(), 4);  // 1, 2, 3 and 7
    // The time depends on when the test runs, so only its form is checked.
    QVERIFY(QDateTime::fromString(list[0].toObject()[QStringLiteral("saved")].toString(), Qt::ISODate).isValid());

    // Student 4 goes from the group into MAT.1.
    run = RunCli({QStringLiteral("distribute"), Path("a.qvrl"), QStringLiteral("-o"), Path("b.qvrl"),
                  QStringLiteral("--page"), QStringLiteral("7"), QStringLiteral("--fill"), QStringLiteral("alpha"),
                  QStringLiteral("--sections"), QStringLiteral("MAT.1"), QStringLiteral("--students"),
                  QStringLiteral("4")});
    // b.qvrl still carries Monday from a.qvrl, which is why the compare below can look it up
    // there.
    QCOMPARE(run.status, 0);
    // "current" names the document as it stands, next to the saved version, so the move shows up
    // as a change from A to B.
    run = RunCli({QStringLiteral("compare"), Path("b.qvrl"), QStringLiteral("Monday"), QStringLiteral("current"),
                  QStringLiteral("--json")});
    QCOMPARE(run.status, 0);
    // Parsing and writing again in compact form removes differences in layout. QJsonObject keeps
    // its keys sorted, so the text can be compared as a whole, and the empty lists prove that
    // nothing but student 4 changed.
    QCOMPARE(QString::fromUtf8(QJsonDocument(Json(run.out)).toJson(QJsonDocument::Compact)),
             QStringLiteral("{\"changedSections\":[],\"moved\":[{\"from\":\"group \\\"Group\\\"\",\"id\":4,"
                            "\"number\":\"S4\",\"to\":\"MAT.1\"}],\"onlyIn\":{\"A\":[],\"B\":[]},"
                            "\"rulesOnlyIn\":{\"A\":[],\"B\":[]}}"));
    // Without --json the same comparison is written as text, here to a file.
    run = RunCli({QStringLiteral("compare"), Path("b.qvrl"), QStringLiteral("Monday"), QStringLiteral("current"),
                  QStringLiteral("-o"), Path("report.txt")});
    QCOMPARE(run.status, 0);
    QFile report(Path("report.txt"));
    QVERIFY(report.open(QIODevice::ReadOnly));
    // The tabs and line ends are part of the check: a heading one level in, the student two levels
    // in.
    QVERIFY(QString::fromUtf8(report.readAll())
                .contains(QStringLiteral("\tStudents who moved:\n\t\tAdams,Di (S4): group \"Group\" -> MAT.1\n")));

    // The version was saved as "Monday", so this also checks that names are matched without regard
    // to case.
    run = RunCli({QStringLiteral("versions"), Path("b.qvrl"), QStringLiteral("-o"), Path("c.qvrl"),
                  QStringLiteral("--restore"), QStringLiteral("MONDAY")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QString());  // nothing was skipped
    // Student 4 is back in the group, in front of 5, and the second section holds 3 alone. The
    // parentheses around the arrays are needed: QCOMPARE is a macro and would take the comma
    // inside the braces as one between its arguments.
    QCOMPARE(BoxStudents(Path("c.qvrl"), "groups", 0), (QJsonArray{4, 5}));
    QCOMPARE(BoxStudents(Path("c.qvrl"), "sections", 1), (QJsonArray{3}));
  }

  void renameDeleteAndRefusals() {
    // r.qvrl keeps its version Monday to the end, because the rename and the delete write to other
    // files. The refusals further down rely on that.
    QVERIFY(RunCli({QStringLiteral("versions"), Path("school.qvrl"), QStringLiteral("-o"), Path("r.qvrl"),
                    QStringLiteral("--save"), QStringLiteral("Monday")})
                .status == 0);
    // The text before "=" is the existing name, found despite its small letter, and the rest is
    // the new name, which may contain a blank.
    auto run = RunCli({QStringLiteral("versions"), Path("r.qvrl"), QStringLiteral("-o"), Path("r2.qvrl"),
                       QStringLiteral("--rename"), QStringLiteral("monday=First try")});
    QCOMPARE(run.status, 0);
    run = RunCli({QStringLiteral("versions"), Path("r2.qvrl")});
    // A listed version begins with its name and a tab.
    QVERIFY(run.out.startsWith(QStringLiteral("First try\t")));
    run = RunCli({QStringLiteral("versions"), Path("r2.qvrl"), QStringLiteral("-o"), Path("r3.qvrl"),
                  QStringLiteral("--delete"), QStringLiteral("first TRY")});
    QCOMPARE(run.status, 0);
    // With the last version deleted the listing prints nothing, not even a heading.
    QCOMPARE(RunCli({QStringLiteral("versions"), Path("r3.qvrl")}).out, QString());
    QFile r3(Path("r3.qvrl"));
    QVERIFY(r3.open(QIODevice::ReadOnly));
    // The raw bytes are searched because an empty element would not show in the listing: deleting
    // the last version has to remove the element itself.
    QVERIFY(!r3.readAll().contains("<Versions>"));

    // A command that is well formed but cannot be carried out, with its exact message.
    struct Case {
      QStringList args;
      int status;
      QString err;
    };
    // These end with status 1, unlike the usage errors below, which end with 2. Saving under
    // "current" is refused because compare already gives that word a meaning.
    const QList<Case> cases{
        {{QStringLiteral("versions"), Path("r.qvrl"), QStringLiteral("-o"), Path("x.qvrl"), QStringLiteral("--restore"),
          QStringLiteral("Nope")},
         1,
         QStringLiteral("There is no version named \"Nope\".\n")},
        {{QStringLiteral("versions"), Path("r.qvrl"), QStringLiteral("-o"), Path("x.qvrl"), QStringLiteral("--save"),
          QStringLiteral("current")},
         1,
         QStringLiteral("\"current\" stands for the document as it is now; please choose another name.\n")},
        {{QStringLiteral("compare"), Path("r.qvrl"), QStringLiteral("Monday"), QStringLiteral("Nope")},
         1,
         QStringLiteral("There is no version named \"Nope\".\n")},
    };
    for (const Case& c : cases) {
      // run is reused from above; each case replaces it before the checks.
      run = RunCli(c.args);
      QCOMPARE(run.status, c.status);
      QCOMPARE(run.err, c.err);
    }
    // The refused restore and the refused save both named x.qvrl as output, so neither may have
    // written it.
    QVERIFY(!QFile::exists(Path("x.qvrl")));
    // Wrong usage: an action without -o, -o without an action, a rename
    // without "=", one version to compare.
    for (const QStringList& args :
         {QStringList{QStringLiteral("versions"), Path("r.qvrl"), QStringLiteral("--save"), QStringLiteral("A")},
          QStringList{QStringLiteral("versions"), Path("r.qvrl"), QStringLiteral("-o"), Path("x.qvrl")},
          QStringList{QStringLiteral("versions"), Path("r.qvrl"), QStringLiteral("-o"), Path("x.qvrl"),
                      QStringLiteral("--rename"), QStringLiteral("Monday")},
          QStringList{QStringLiteral("compare"), Path("r.qvrl"), QStringLiteral("Monday")}})
      QCOMPARE(RunCli(args).status, 2);
  }
};

QVL_TEST_CLASS(CliVersionsTest)
#include "tst_CliVersions.moc"
