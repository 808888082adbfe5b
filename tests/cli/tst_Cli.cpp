// quorvel-cli as a script runs it, and a whole document's round trip through
// its file.

#include "CliRunner.h"
#include "TestRunner.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlDocumentFile.h"
#include "qvlDocumentFileText.h"
#include "qvlGlobals.h"
#include "qvlGroupObject.h"
#include "qvlNewDocument.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_PS.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The id gives each student its identity: id 1 gets student number 1001, and the fourth argument
// alternates, 2 for an odd id and 1 for an even one. First name and position are the same for all,
// so callers must pass distinct ids.
std::shared_ptr<qvlStudentObject> NewStudent(qint64 id, const QString& last, const QString& grade) {
  auto fields = std::make_shared<TextDictionary>();
  fields->Set(QStringLiteral("LAST_NAME"), last);
  fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("Kim"));
  fields->Set(QStringLiteral("STUDENT_NUMBER"), QString::number(1000 + id));
  return qvlStudentObject::Create(10, 10, id, 1 + int(id % 2), grade, QStringLiteral("Red"), QString(), fields);
}

// A document holding every kind of object and record.
std::unique_ptr<qvlDocument> RichDocument() {
  // Two separate calls must build equal documents: initTestCase saves one and
  // wholeDocumentRoundTrip compares the reopened file with another. Anything random or taken from
  // the clock in here would break that comparison.
  auto document = qvlNewDocument();
  // The cast is unchecked and relies on qvlNewDocument giving the document a qvlCanvas.
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  // Two of these letters lie outside Latin-1, so a save or a JSON print that narrowed the text
  // would change the name and fail the tests that read it back.
  document->pSchoolName = QStringLiteral("Lakeside \u0141\u00F3d\u017A");
  document->pStudentFields = QStringList({"HOMEROOM"});
  document->pStudentFieldAliases.Set(QStringLiteral("HOMEROOM"), QStringLiteral("Home Room"));
  canvas->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("7"), QStringLiteral("7")));
  // The page's name and its grades differ here on purpose: the name keeps its slash, while "8,9"
  // is the list that info must print as the two grades "8" and "9".
  canvas->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("8/9"), QStringLiteral("8,9")));
  auto record = std::make_shared<zelk_PS::SectionData>(QStringLiteral("ENG7"), QStringLiteral("1"));
  record->SetGradeLevel(QStringLiteral("7"));
  record->SetMaxEnrollment(QStringLiteral("25"));
  // The order matters: the originals are stored before the room is set, so the room is a change
  // against them. wholeDocumentRoundTrip checks that the section still counts as modified after
  // loading.
  record->StoreOriginalData();
  record->SetRoom(QStringLiteral("104"));
  auto section = canvas->AddSection(record, zelk_IG_Canvas::kDoNotNotify);
  section->AddObject(NewStudent(1, QStringLiteral("Abel"), QStringLiteral("7")));
  section->AddObject(NewStudent(2, QStringLiteral("\u0416uk"), QStringLiteral("7")));
  auto group = qvlGroupObject::Create(300, 20, QStringLiteral("Late arrivals"));
  group->AddObject(NewStudent(3, QStringLiteral("Cole"), QStringLiteral("8")));
  canvas->AddGroup(group, 2, zelk_IG_Canvas::kDoNotNotify);
  // No page is passed, so the canvas picks one from what it knows of the student. It must not be
  // page 1, whose student layer is later expected to hold one object, the grade-11 student added
  // next.
  canvas->AddStudent(NewStudent(4, QStringLiteral("Dunn"), QStringLiteral("9")), zelk_IG_Canvas::kDoNotNotify);
  // A loose student whose grade is not its page's stays where it was saved.
  canvas->AddObject(1, qvlCanvas::kStudentsLayer, NewStudent(5, QStringLiteral("Elm"), QStringLiteral("11")),
                    zelk_IG_Canvas::kDoNotNotify);
  // Course and section number join with a dot to make the key, so this record is looked up later
  // as LAB7.1.
  auto dependent = std::make_shared<zelk_PS::SectionData>(QStringLiteral("LAB7"), QStringLiteral("1"));
  dependent->SetIsDependent(true);
  canvas->AddDependentSection(dependent);
  canvas->AddSectionToDeletedSections(
      std::make_shared<zelk_PS::SectionData>(QStringLiteral("OLD"), QStringLiteral("2")));
  canvas->AddStudentToDeletedStudents(NewStudent(6, QStringLiteral("Gone"), QStringLiteral("7")));
  return document;
}

// The snapshot turns the canvas into text, so two documents can be compared in one step. It is
// asked of the canvas alone, which is why the school name is compared separately.
QString CanvasText(const qvlDocument& d) { return d.Canvas()->Test_GetUndoRedoTestSnapshot(); }

}  // namespace

// The tests share one saved document, m_file, which only initTestCase writes; the others read it
// and put their own output in m_dir under different names. A test that changed m_file would upset
// those that run after it.
class CliTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Qt Test runs this slot before the others and skips them if it fails, so they can count on
  // m_file being there.
  void initTestCase() {
    qvlGlobals::Initialize();
    qvlGlobals::ObjectInternalPositions::ResetPositionCalculations();
    QVERIFY(m_dir.isValid());
    m_file = m_dir.filePath(QStringLiteral("school.qvrl"));
    QVERIFY(qvlDocumentFile::Save(*RichDocument(), m_file).ok);
  }

  void wholeDocumentRoundTrip() {
    const auto original = RichDocument();
    auto back = qvlNewDocument();
    const auto outcome = qvlDocumentFile::Open(m_file, *back);
    QVERIFY(outcome.ok);
    // A successful open is not enough: a file whose checksum is wrong still opens and only carries
    // a message, as the edited copy in verifyAndResave shows.
    QCOMPARE(outcome.checksumMessage, QString());
    QCOMPARE(CanvasText(*back), CanvasText(*original));
    auto* canvas = static_cast<qvlCanvas*>(back->Canvas());
    QCOMPARE(canvas->CountPages(), 2);
    QCOMPARE(canvas->CountObjects(1, qvlCanvas::kStudentsLayer), 1);  // the grade-11 student kept its page
    QCOMPARE(canvas->GetDeletedStudents().size(), size_t(1));
    QCOMPARE(canvas->GetDeletedSections().size(), size_t(1));
    QVERIFY(canvas->HasDependentSection(QStringLiteral("LAB7.1")));
    QVERIFY(canvas->GetSectionForPage(1, 1)->HasBeenModified(false));
    QCOMPARE(back->pSchoolName, original->pSchoolName);
  }

  void info() {
    const CliRun r = RunCli({QStringLiteral("info"), m_file, QStringLiteral("--json")});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QString());
    const QJsonObject j = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(j[QStringLiteral("checksum")].toString(), QStringLiteral("good"));
    QCOMPARE(j[QStringLiteral("loadCounts")].toArray(), QJsonArray({0, 0, 1}));
    const QJsonArray pages = j[QStringLiteral("pages")].toArray();
    QCOMPARE(pages.size(), 2);
    const QJsonObject section = pages[0].toObject()[QStringLiteral("sections")].toArray()[0].toObject();
    QCOMPARE(section[QStringLiteral("key")].toString(), QStringLiteral("ENG7.1"));
    QCOMPARE(section[QStringLiteral("students")].toArray(), QJsonArray({1, 2}));
    QCOMPARE(pages[1].toObject()[QStringLiteral("grades")].toArray(), QJsonArray({"8", "9"}));
    // Five are the two in the section, the one in the group and the two loose ones. Student 6 was
    // deleted and is listed apart.
    QCOMPARE(j[QStringLiteral("students")].toArray().size(), 5);
    QCOMPARE(j[QStringLiteral("deletedStudents")].toArray(), QJsonArray({6}));
    QCOMPARE(j[QStringLiteral("dependentSections")].toArray(), QJsonArray({"LAB7.1"}));
    QCOMPARE(j[QStringLiteral("school")].toObject()[QStringLiteral("name")].toString(),
             QStringLiteral("Lakeside \u0141\u00F3d\u017A"));
    const CliRun summary = RunCli({QStringLiteral("info"), m_file});
    QCOMPARE(summary.status, 0);
    QVERIFY(summary.out.contains(QStringLiteral("Students: 5")));
    QVERIFY(summary.out.endsWith(QLatin1Char('\n')));
  }

  // A document without placement rules or versions is written exactly as
  // the program wrote it before either existed: the shipped example,
  // resaved, gives the bytes that program gave (data/, load counts and
  // checksum included).
  void resavedExampleKeepsItsEarlierBytes() {
    const QString copy = m_dir.filePath(QStringLiteral("example.qvrl"));
    const CliRun saved = RunCli({QStringLiteral("resave"),
                                 QStringLiteral(QVL_SOURCE_DIR "/resources/examples/Lakeside Middle School.qvrl"),
                                 QStringLiteral("-o"), copy});
    QCOMPARE(saved.status, 0);
    QFile now(copy), before(QStringLiteral(QVL_SOURCE_DIR "/tests/cli/data/Lakeside resaved by 2.0.0.qvrl"));
    QVERIFY(now.open(QIODevice::ReadOnly) && before.open(QIODevice::ReadOnly));
    // Both files are opened without text translation, so line endings and encoding have to match
    // as well as the content.
    QVERIFY(now.readAll() == before.readAll());
  }

  // Checks that a resave keeps the content, then that a changed name is noticed. Here status 1
  // means the file was read but its checksum does not fit, while 2 is kept for bad usage and for
  // files that cannot be read or written.
  void verifyAndResave() {
    QCOMPARE(RunCli({QStringLiteral("verify"), m_file}).status, 0);
    const QString copy = m_dir.filePath(QStringLiteral("copy.qvrl"));
    const CliRun saved = RunCli({QStringLiteral("resave"), m_file, QStringLiteral("-o"), copy});
    QCOMPARE(saved.status, 0);
    QFile a(m_file), b(copy);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Latin-1 maps each byte to one character, so comparing these strings is still a comparison
    // byte by byte, even where the file holds other encodings.
    QString before = QString::fromLatin1(a.readAll()), after = QString::fromLatin1(b.readAll());
    // Only the load counts and so the checksum differ.
    const QRegularExpression volatileParts(QStringLiteral("<(LC|qvlDocChecksum)>[^<]*</\\1>"));
    // The \1 makes the closing tag match the opening one, so <LC>1</LC> is removed whole, tags
    // included. QString::replace edits in place, and both sides get the same treatment before they
    // are compared.
    QCOMPARE(after.replace(volatileParts, QString()), before.replace(volatileParts, QString()));

    // Edited outside the program: verify says so, info still opens it.
    QFile::remove(copy);
    QFile edited(copy);
    QVERIFY(edited.open(QIODevice::WriteOnly));
    QFile original(m_file);
    QVERIFY(original.open(QIODevice::ReadOnly));
    // Both names have four letters, so the file keeps its length and only the content gives the
    // edit away. If the name were not stored as plain text, nothing would be replaced and verify
    // would return 0, failing the test.
    edited.write(original.readAll().replace("Abel", "Abbe"));
    // Closing flushes the buffered bytes; the command runs in another process and would otherwise
    // see an incomplete file.
    edited.close();
    const CliRun verify = RunCli({QStringLiteral("verify"), copy});
    QCOMPARE(verify.status, 1);
    QVERIFY(verify.err.startsWith(QStringLiteral("The file contents are either corrupt")));
    const CliRun info = RunCli({QStringLiteral("info"), copy});
    QCOMPARE(info.status, 0);
    QVERIFY(info.err.startsWith(QStringLiteral("The file contents are either corrupt")));
  }

  void usageAndFailures() {
    QCOMPARE(RunCli({}).status, 2);
    const CliRun help = RunCli({QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    const CliRun version = RunCli({QStringLiteral("--version")});
    QCOMPARE(version.out, QStringLiteral("quorvel-cli (Quorvel) 2.0.0\nCopyright \u00A9 2024-2026\nThe Quorvel "
                                         "Developers\nAll rights reserved.\n"));
    // The version run comes first because its exact text is reused here as the expected end of the
    // help.
    QVERIFY(help.out.endsWith(version.out));
    QCOMPARE(RunCli({QStringLiteral("info"), QStringLiteral("--help")}).status, 0);
    QCOMPARE(RunCli({QStringLiteral("frobnicate")}).status, 2);
    // Resave without -o is a usage error; it does not fall back to overwriting its input.
    QCOMPARE(RunCli({QStringLiteral("resave"), m_file}).status, 2);
    // A document that cannot be opened: why, then what the window says.
    const QString none = m_dir.filePath(QStringLiteral("none.qvrl"));
    const CliRun missing = RunCli({QStringLiteral("info"), none});
    QCOMPARE(missing.status, 2);
    // Only the start and the end are pinned, since the reason after the colon comes from the
    // system and varies.
    QVERIFY(missing.err.startsWith(QStringLiteral("The file \"%1\" could not be opened: ").arg(none)));
    QVERIFY(missing.err.endsWith(QStringLiteral("\nProblem loading from file.\n")));
    const QString junk = m_dir.filePath(QStringLiteral("junk.qvrl"));
    QFile f(junk);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // This is well-formed XML with a foreign root element, so the file opens and is refused for
    // what it is, with a different first line from the missing file's.
    f.write("<Other/>");
    f.close();
    const CliRun notOurs = RunCli({QStringLiteral("info"), junk});
    QCOMPARE(notOurs.status, 2);
    QCOMPARE(notOurs.err, QStringLiteral("The file is not an Quorvel document.\nProblem loading from file.\n"));
    // A failed save names the file and says why; nothing is left half written.
    const QString nowhere = m_dir.filePath(QStringLiteral("no/such/folder/x.qvrl"));
    for (const QString command : {"resave", "layout"}) {
      const CliRun unwritable = RunCli({command, m_file, QStringLiteral("-o"), nowhere});
      QCOMPARE(unwritable.status, 2);
      // The output ends with a newline, which would count as a third, empty line if empty parts
      // were kept.
      const QStringList lines = unwritable.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
      QCOMPARE(lines.size(), 2);
      QCOMPARE(lines[0], QStringLiteral("Problem saving file."));
      // The fixed words of the message take 34 characters besides the path. Asking for more than
      // 35 therefore demands at least two characters after the colon, so an empty reason fails.
      QVERIFY2(lines[1].startsWith(QStringLiteral("The file \"%1\" could not be written: ").arg(nowhere)) &&
                   lines[1].size() > nowhere.size() + 35,
               qPrintable(lines[1]));
    }
    // The missing parent folders must not be created on the way to the failed save.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("no"))));
  }

  // scripts/bench runs every benchmark program, and nothing else the build
  // puts beside them (a folder of data named like one).
  void benchScriptRunsEveryProgramOnly() {
    // A throwaway build tree stands in for the real one, so the result does not depend on which
    // benchmarks have been built.
    QTemporaryDir tree;
    QDir bench(tree.path());
    QVERIFY(bench.mkpath(QStringLiteral("bench/bench_school")));
    QVERIFY(bench.cd(QStringLiteral("bench")));
    // Writes a small shell script and marks it executable only if asked. The file is closed before
    // it is run, because Linux refuses to execute a file that is still open for writing.
    const auto program = [&](const QString& name, const QByteArray& body, bool runnable) {
      QFile f(bench.filePath(name));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("#!/bin/sh\n" + body + "\n");
      f.close();
      if (runnable) f.setPermissions(f.permissions() | QFile::ExeOwner);
    };
    // Each script echoes its arguments, so the output shows both that it ran and that --x was
    // passed on.
    program(QStringLiteral("bench_alpha"), "echo alpha ran \"$@\"", true);
    program(QStringLiteral("bench_startup"), "echo startup ran \"$@\"", true);
    // The exit status of 3 must not come through as it is: the script reports its own 1.
    program(QStringLiteral("bench_zeta"), "echo zeta ran; exit 3", true);
    program(QStringLiteral("bench_notes.txt"), "echo notes ran", false);
    QProcess p;
    // setProcessEnvironment replaces the whole environment, so the two variables are added to a
    // copy of the current one; without PATH the script could not find its commands.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // This is the root of the tree, not its bench folder: the script looks for the programs one
    // level down.
    env.insert(QStringLiteral("QVL_BENCH_BUILD_DIR"), tree.path());
    env.insert(QStringLiteral("QVL_BENCH_NO_BUILD"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("bash"), {QStringLiteral(QVL_SOURCE_DIR "/scripts/bench"), QStringLiteral("--x")});
    QVERIFY(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(out.contains(QStringLiteral("alpha ran --x")) && out.contains(QStringLiteral("startup ran --x")) &&
                 out.contains(QStringLiteral("zeta ran")),
             qPrintable(out + QString::fromUtf8(p.readAllStandardError())));
    QVERIFY(!out.contains(QStringLiteral("bench_school")) && !out.contains(QStringLiteral("notes ran")));
    QCOMPARE(p.exitCode(), 1);  // the failure of one program is reported at the end
  }

 private:
  // The folder is made with the test object and deleted with it, along with every file the tests
  // leave there.
  QTemporaryDir m_dir;
  QString m_file;
};

QVL_TEST_CLASS(CliTest)
#include "tst_Cli.moc"
