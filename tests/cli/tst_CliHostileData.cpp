// The school of HostileSchool.h through the command line. The import
// succeeds; a tab or line break is kept as one space; saving and opening
// give the same values; every line of the export files and the class list
// has the same number of fields as the others.

#include "CliRunner.h"
#include "HostileSchool.h"
#include "TestRunner.h"
#include "TextUtil.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlDocumentFile.h"
#include "qvlNewDocument.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace {

// Every line of a file has as many tabs as the first: no value split one.
void VerifyFieldCounts(const QString& path) {
  QFile f(path);
  QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
  const QString text = QString::fromUtf8(f.readAll());
  const QStringList lines = text.split(u'\r', Qt::SkipEmptyParts);
  QVERIFY2(lines.size() >= 2, qPrintable(path));
  const qsizetype tabs = lines.first().count(u'\t');
  for (const QString& line : lines) {
    QVERIFY2(!line.contains(u'\n'), qPrintable(path + QStringLiteral(": a line break inside a line")));
    QVERIFY2(line.count(u'\t') == tabs, qPrintable(path + QStringLiteral(": ") + line.left(80)));
  }
}

}  // namespace

class tst_CliHostileData : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void hostileRecordsImportSaveAndExport() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const HostileSchool::Import import = HostileSchool::Build(dir.path());
    QVERIFY2(import.error.isEmpty(), qPrintable(import.error));
    const QString doc = import.document;
    const std::map<qint64, QString>& byId = import.names;

    // Opened, every hostile name is there on one line, and the file's round
    // trip keeps it.
    auto document = qvlNewDocument();
    QVERIFY(qvlDocumentFile::Open(doc, *document).ok);
    auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
    std::map<qint64, QString> found;
    for (qint64 p = 1; p <= canvas->CountPages(); ++p)
      for (const auto& s : canvas->GetStudents(p, false, false, false, nullptr))
        if (byId.count(s->GetStudentID())) {
          found[s->GetStudentID()] = s->GetField(QStringLiteral("LAST_NAME"), false);
          QCOMPARE(s->GetSchedulingHouseName(), HostileSchool::House());
        }
    QCOMPARE(found.size(), byId.size());
    for (const auto& [id, name] : byId) QCOMPARE(found[id], HostileSchool::Stored(name));
    const QString text = document->CreateFileContents();
    auto reopened = qvlNewDocument();
    QVERIFY(reopened->BuildFromFileContents(text).ok);
    reopened->pLoadCountTotal = document->pLoadCountTotal;
    QCOMPARE(reopened->CreateFileContents(), text);

    // Every page's students placed, so that the files have rows to show.
    for (qint64 p = 1; p <= canvas->CountPages(); ++p) {
      const CliRun placed =
          RunCli({QStringLiteral("distribute"), doc, QStringLiteral("-o"), doc, QStringLiteral("--page"),
                  canvas->GetGradesForPage(p), QStringLiteral("--fill"), QStringLiteral("random")});
      QVERIFY2(placed.status == 0, qPrintable(placed.err + placed.out));
    }
    // The export files and the class list: one record a line, every field
    // in its column.
    const QString out = dir.filePath(QStringLiteral("export"));
    QVERIFY(QDir().mkpath(out));
    const CliRun exported = RunCli({QStringLiteral("export"), doc, QStringLiteral("--dir"), out});
    QVERIFY2(exported.status == 0, qPrintable(exported.err + exported.out));
    const QStringList files = QDir(out).entryList(QDir::Files);
    QVERIFY(!files.isEmpty());
    for (const QString& f : files) VerifyFieldCounts(QDir(out).filePath(f));
    const QString list = dir.filePath(QStringLiteral("classlist.txt"));
    const CliRun classList = RunCli({QStringLiteral("classlist"), doc, QStringLiteral("-o"), list});
    QVERIFY2(classList.status == 0, qPrintable(classList.err + classList.out));
    VerifyFieldCounts(list);
  }
};

QVL_TEST_CLASS(tst_CliHostileData)
#include "tst_CliHostileData.moc"
