// Editing placement rules at school size, each figure beside its target:
// - importing a rule file of 3,000 rules into a 10,000-student document
//   (reading, resolving every number and key, the repeat checks, one undo
//   step), and of 6,000 rules, whose ratio to the first shows the import
//   grows in proportion to the file;
// - deleting all 3,000 rules in one step;
// - what a hand move asks afterwards (the status line's warning and the
//   marks of the page's sections), on a page of 2,500 students.
// Best of five rounds each; the machine is shared, so ratios say more than
// the absolute times.

#include "BenchSupport.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlPlacementRules.h"
#include "qvlRuleCommands.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_IG_Canvas.h"
#include "zelk_PS.h"

#include <QGuiApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <set>
#include <tuple>

namespace {

constexpr int kRounds = 5;
constexpr int kPages = 4, kStudentsPerPage = 2500, kSectionsPerPage = 100;

// Four grade pages of 100 sections of 25 students each.
std::unique_ptr<qvlCanvas> MakeCanvas() {
  auto canvas = zelk_IG_Canvas::New<qvlCanvas>();
  canvas->Open(1600, 1000);
  qint64 id = 1;
  for (int p = 1; p <= kPages; ++p) {
    const QString grade = QString::number(5 + p);
    canvas->AddPage(std::make_shared<qvlCanvasPage>(grade, grade));
    canvas->SetCurrentPage(p, false);
    for (int k = 0; k < kSectionsPerPage; ++k) {
      auto record = std::make_shared<zelk_PS::SectionData>(QStringLiteral("G%1C%2").arg(grade).arg(k % 20),
                                                           QString::number(k / 20 + 1));
      record->SetGradeLevel(grade);
      record->SetMaxEnrollment(QStringLiteral("30"));
      auto box = qvlSectionObject::Create(10 + (k % 8) * 195, 10 + (k / 8) * 400, record);
      for (int i = 0; i < kStudentsPerPage / kSectionsPerPage; ++i, ++id) {
        auto fields = std::make_shared<TextDictionary>();
        fields->Set(QStringLiteral("LAST_NAME"), QStringLiteral("Student%1").arg(id));
        fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("Given"));
        fields->Set(QStringLiteral("STUDENT_NUMBER"), QString::number(100000 + id));
        box->AddObject(qvlStudentObject::Create(0, 0, id, 1 + int(id % 2), grade, QString(), QString(), fields));
      }
      canvas->AddSection(box, zelk_IG_Canvas::kDoNotNotify);
    }
  }
  canvas->SetCurrentPage(1, false);
  return canvas;
}

// count rules over students of one page each (kinds in turn: apart pairs,
// together pairs, pins to the student's own section, friend requests).
QByteArray RuleFile(const qvlCanvas& canvas, int count, quint32 seed) {
  QRandomGenerator rng(seed);
  QByteArray text = "# generated\n";
  // No rule twice (an import refuses a file that repeats one), one pin a
  // student.
  std::set<std::tuple<int, qint64, qint64>> made;
  std::set<qint64> pinned;
  for (int r = 0; r < count; ++r) {
    const int page = 1 + int(rng.bounded(kPages));
    const qint64 first = qint64(page - 1) * kStudentsPerPage + 1;
    const auto pick = [&] { return 100000 + first + qint64(rng.bounded(quint32(kStudentsPerPage))); };
    qint64 a = pick(), b = pick();
    while (b == a || (r % 4 == 2 && pinned.count(a)) ||
           !made.emplace(r % 4, r % 4 == 3 ? a : std::min(a, b), r % 4 == 3 ? b : std::max(a, b)).second) {
      a = pick();
      b = pick();
    }
    if (r % 4 == 2) pinned.insert(a);
    switch (r % 4) {
      case 0: text += "apart\t" + QByteArray::number(a) + ',' + QByteArray::number(b) + '\n'; break;
      case 1: text += "together\t" + QByteArray::number(a) + ',' + QByteArray::number(b) + "\tnote\n"; break;
      case 2: {
        const auto sections = canvas.GetSectionsForPage(page);
        text += "pin\t" + QByteArray::number(a) + '\t' +
                sections[size_t((a - 100000 - first) / 25)]->GetKey().toUtf8() + '\n';
        break;
      }
      default: text += "friends\t" + QByteArray::number(a) + '\t' + QByteArray::number(b) + '\n'; break;
    }
  }
  return text;
}

double ImportMs(const QByteArray& file, int* added) {
  double best = 1e18;
  for (int round = 0; round < kRounds; ++round) {
    auto canvas = MakeCanvas();
    QElapsedTimer t;
    t.start();
    qvlRuleCommands::ImportRuleFile(*canvas, file, added);
    best = std::min(best, Bench::Milliseconds(t));
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  Bench::Quiet quiet("bench_rule_editing");
  auto canvas = MakeCanvas();
  const QByteArray file3 = RuleFile(*canvas, 3000, 7), file6 = RuleFile(*canvas, 6000, 7);
  int added3 = 0, added6 = 0;
  const double import3 = ImportMs(file3, &added3), import6 = ImportMs(file6, &added6);
  std::printf("import of a rule file, %d rules into 10,000 students: %.1f ms (target < 50 ms: %s)\n", added3, import3,
              Bench::Verdict(import3, 50));
  std::printf("import of %d rules: %.1f ms, %.2f times the 3,000 (target < 2.6: %s)\n", added6, import6,
              import6 / import3, import6 / import3 < 2.6 ? "OK" : "MISSED");

  double remove = 1e18, move = 1e18;
  for (int round = 0; round < kRounds; ++round) {
    auto c = MakeCanvas();
    qvlRuleCommands::ImportRuleFile(*c, file3);
    std::vector<int> all(size_t(c->PlacementRules().Count()));
    std::iota(all.begin(), all.end(), 0);
    QElapsedTimer t;
    t.start();
    qvlRuleCommands::DeleteRules(*c, all);
    remove = std::min(remove, Bench::Milliseconds(t));

    // One student of page 1 moved into another section, then what the
    // window asks after a hand move.
    qvlRuleCommands::ImportRuleFile(*c, file3);
    const auto sections = c->GetSectionsForPage(1);
    auto student = std::dynamic_pointer_cast<qvlStudentObject>(sections[0]->GetObject(1, true));
    sections[1]->AddObject(student);
    t.restart();
    const QString warning = qvlRuleCommands::MoveWarning(*c, {student});
    const auto marked = qvlRuleCommands::MarkedSections(*c, 1);
    move = std::min(move, Bench::Milliseconds(t));
    if (round == 0) std::printf("(after the move: %lld marked sections)\n", qlonglong(marked.size()));
    (void)warning;
  }
  std::printf("delete all 3,000 rules in one step: %.1f ms (target < 20 ms: %s)\n", remove, Bench::Verdict(remove, 20));
  std::printf(
      "a hand move's warning and section marks, 2,500-student page, 3,000 rules: %.2f ms (target < 10 ms: %s)\n", move,
      Bench::Verdict(move, 10));
  return 0;
}
