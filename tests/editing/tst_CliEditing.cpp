// quorvel-cli expression and section, run as a separate process: the stored
// form or the editor's message for each expression, and an edit or an add
// saved as the editor's Save would store it.

#include "CliRunner.h"
#include "EditingFixtures.h"
#include "TestRunner.h"
#include "qvlDocumentFile.h"

#include <QTemporaryDir>
#include <QTest>

using namespace EditingTest;

namespace {

// Gives null when the file can't be opened, so callers check the pointer before they use the
// document.
std::unique_ptr<qvlDocument> Open(const QString& path) {
  auto document = qvlNewDocument();
  if (!qvlDocumentFile::Open(path, *document).ok) return nullptr;
  return document;
}

qvlCanvas* CanvasOf(qvlDocument& d) { return static_cast<qvlCanvas*>(d.Canvas()); }

}  // namespace

// The tests read the shared document m_doc and write their results to other files, so none depends
// on what another has changed.
class tst_CliEditing : public QObject, public CliFixture::Workspace {
  Q_OBJECT

 private Q_SLOTS:
  // Qt Test runs this once before the tests. The desk is needed only until its document is saved;
  // from then on the separate process works from the file.
  void initTestCase() {
    QVERIFY(Start("school.qvrl", [](const QString& path) {
      Desk desk;
      return qvlDocumentFile::Save(*desk.document, path).ok;
    }));
  }

  void expressions() {
    // The bad expression stands in the middle to show that it doesn't stop the run: its message
    // takes its place in the output and the third is still handled, but the status becomes 1.
    // Spaces inside an expression go, letters keep their case, and a tab between parts becomes one
    // space.
    const CliRun r = RunCli({"expression", "1 - 3 ( a - c ) 5(B)", "1(AB)", "2(C)\t3(D)"});
    QCOMPARE(r.status, 1);
    QCOMPARE(r.out, QStringLiteral("1-3(a-c) 5(B)\nYou must enter a valid Expression.\n2(C) 3(D)\n"));
    QCOMPARE(RunCli({"expression", "1(A)"}).status, 0);
    // Status 2 marks a call without the needed arguments, as against 1 for a refused value.
    QCOMPARE(RunCli({"expression"}).status, 2);
  }

  void editASection() {
    const QString out = m_dir.filePath(QStringLiteral("edited.qvrl"));
    // Values are given untidily on purpose: " 3 " is stored as 3, the tab in the room as a space,
    // and "1 (a)" as "1(a)".
    const CliRun r = RunCli({"section", m_doc, "-o", out, "--edit", "ENG.2", "--section", " 3 ", "--room", "B\t12",
                             "--house", "Red", "--expression", "1 (a) 2(b)", "--dependents", "LAB.2"});
    // Checked before the status, so a failing run shows its message.
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    auto d = Open(out);
    QVERIFY(d);
    qvlCanvas* canvas = CanvasOf(*d);
    // The second section of page 1. It was ENG.2 and keeps its place under the new number.
    auto box = canvas->GetSectionForPage(1, 2);
    QCOMPARE(box->GetKey(), QStringLiteral("ENG.3"));
    QCOMPARE(box->GetRoom(), QStringLiteral("B 12"));
    QCOMPARE(box->GetHouseName(), QStringLiteral("Red"));
    QCOMPARE(box->GetExpression(), QStringLiteral("1(a) 2(b)"));
    QCOMPARE(box->GetDependentSections(), QStringLiteral("LAB.2"));
    QVERIFY(box->HasBeenModified(false));
  }

  void refusalsCarryTheEditorsMessage() {
    const QString out = m_dir.filePath(QStringLiteral("refused.qvrl"));
    // Renumbering ENG.2 to 1 would give a second ENG.1.
    CliRun r = RunCli({"section", m_doc, "-o", out, "--edit", "ENG.2", "--section", "1"});
    QCOMPARE(r.status, 1);
    QCOMPARE(r.err,
             QStringLiteral(
                 "There is already a section with that Course Name and Section Number - there can only be one.\n"));
    // A refused edit must not leave an output file behind.
    QVERIFY(!QFile::exists(out));
    // ENG.1 lists LAB.1 as a dependent, so a new number would break that link.
    r = RunCli({"section", m_doc, "-o", out, "--edit", "LAB.1", "--section", "4"});
    QCOMPARE(r.status, 1);
    QVERIFY(r.err.startsWith(QStringLiteral("You cannot change the section number while at least one section has it")));
    QCOMPARE(RunCli({"section", m_doc, "-o", out, "--edit", "NONE.1"}).status, 1);
    QCOMPARE(RunCli({"section", m_doc, "-o", out, "--add"}).status, 2);
  }

  void addSectionsToAPage() {
    const QString out = m_dir.filePath(QStringLiteral("added.qvrl"));
    CliRun r = RunCli({"section", m_doc, "-o", out, "--add", "--page", "8,9", "--course", "MATH", "--section", "4",
                       "--term", "3501", "--room", "7", "--teacher", "88", "--expression", "4(D)"});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    auto d = Open(out);
    QVERIFY(d);
    // Page 2 already holds MATH.1, so the added section comes second.
    auto box = CanvasOf(*d)->GetSectionForPage(2, 2);
    QVERIFY(box);
    QCOMPARE(box->GetKey(), QStringLiteral("MATH.4"));
    // No grade was passed; the section gets 8, the first grade of the page "8,9".
    QCOMPARE(box->GetGradeLevel(), QStringLiteral("8"));
    // The teacher was given by id 88, and the name comes from the document's list.
    QCOMPARE(box->GetTeacherLastFirst(), QStringLiteral("Jones, Bo"));
    QVERIFY(box->WasAdded());

    const QString out2 = m_dir.filePath(QStringLiteral("added2.qvrl"));
    // Starts from the file the first add wrote, so the two runs can't change places.
    r = RunCli({"section",   out,   "-o",           out2,  "--add",  "--page", "7",      "--dependent-only",
                "--course",  "LAB", "--section",    "3",   "--term", "3500",   "--room", "Lab",
                "--teacher", "55",  "--expression", "5(E)"});
    QCOMPARE(r.status, 0);
    auto d2 = Open(out2);
    QVERIFY(d2);
    const auto record = CanvasOf(*d2)->GetDependentSection(QStringLiteral("LAB.3"));
    QVERIFY(record && record->IsDependent());
    // Teachers 55 and 77 are both called "Smith, Ann", so only the id shows that the right one was
    // stored.
    QCOMPARE(record->TeacherID(), QStringLiteral("55"));
  }
};

QVL_TEST_CLASS(tst_CliEditing)
#include "tst_CliEditing.moc"
