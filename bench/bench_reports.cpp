// The reports on school-sized documents:
// - the admin modification report of 10,000 students on 13 pages, 10% of
//   the students modified and 200 sections changed (added, modified,
//   deleted), and of a document twice that size (at most 2.5 times the
//   time: nothing quadratic);
// - the house and team counts of a page of 3,000 students in 120 sections;
// - the floating section information refreshed (and painted) for a
//   300-student section;
// - the balance view refreshed after one student moved on that 120-section
//   page (the numbers read again and the visible part painted).

#include "BenchSupport.h"
#include "qvlAdminReport.h"
#include "qvlBalance.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlGlobals.h"
#include "qvlMatchCounts.h"
#include "qvlNewDocument.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "win_Balance.h"
#include "win_FloatingSectionInfo.h"
#include "zelk_PS.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 7;
const QStringList kHouses{"Red", "Blue", "Green", "Gold"};
const QStringList kTeams{"North", "South", "East", "West"};
const QStringList kLevels{"Emerging", "Developing", "Secure", "Extending"};

std::shared_ptr<qvlStudentObject> Student(int id, const QString& grade) {
  auto fields = std::make_shared<TextDictionary>();
  fields->Set(QStringLiteral("STUDENT_NUMBER"), QString::number(100000 + id));
  fields->Set(QStringLiteral("LAST_NAME"), QStringLiteral("Last%1").arg(id % 997));
  fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("First%1").arg(id));
  fields->Set(QStringLiteral("READING_LEVEL"), kLevels[(id * 7) % kLevels.size()]);
  return qvlStudentObject::Create(0, 0, id, 1 + id % 2, grade, kHouses[id % 4], kTeams[(id / 4) % 4], fields);
}

std::shared_ptr<qvlSectionObject> Section(qvlCanvas& canvas, const QString& course, const QString& number,
                                          const QString& grade, int max) {
  auto record = std::make_shared<zelk_PS::SectionData>(course, number);
  record->SetGradeLevel(grade);
  record->SetMaxEnrollment(QString::number(max));
  record->SetRoom(QStringLiteral("R") + number);
  record->SetHouseName(kHouses[number.toInt() % 4]);
  record->SetTeamName(kTeams[(number.toInt() / 4) % 4]);
  auto box = qvlSectionObject::Create(0, 0, record);
  box->SetExpanded(true);
  canvas.AddSection(box, zelk_IG_Canvas::kDoNotNotify);
  return box;
}

void AddLists(qvlDocument& document) {
  document.pHouses = std::make_shared<zelk_PS::HouseDataList>();
  document.pTeams = std::make_shared<zelk_PS::TeamDataList>();
  for (const QString& h : kHouses) document.pHouses->AddHouse(std::make_shared<zelk_PS::HouseData>(h, h));
  for (const QString& t : kTeams) document.pTeams->AddTeam(std::make_shared<zelk_PS::TeamData>(t, t));
}

// scale 1: 10,000 students on 13 pages of 40 sections, 200 changed sections
// and every tenth student modified; scale 2 doubles all of it.
std::unique_ptr<qvlDocument> ChangedDocument(int scale) {
  constexpr int kPages = 13;
  auto document = qvlNewDocument();
  document->pSchedulingForNextYear = true;
  AddLists(*document);
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  const int students = 10000 * scale, sectionsPerPage = 40 * scale, changed = 200 * scale;
  std::vector<std::shared_ptr<qvlSectionObject>> sections;
  for (int p = 0; p < kPages; ++p) {
    const QString grade = QString::number(p + 1);
    canvas->AddPage(std::make_shared<qvlCanvasPage>(grade, grade));
    for (int k = 0; k < sectionsPerPage; ++k)
      sections.push_back(Section(*canvas, QStringLiteral("C%1").arg(k % 8), QString::number(k + 1), grade, 24));
  }
  for (int id = 1; id <= students; ++id) {
    const int page = (id - 1) % kPages;
    auto student = Student(id, QString::number(page + 1));
    if (id % 10 == 0) {
      student->SetSchedulingHouseName(kHouses[(id + 1) % 4]);
      if (id % 20 == 0) student->SetSchedulingTeamName(kTeams[(id / 4 + 1) % 4]);
    }
    // Most students in a section of their page, some waiting loose.
    if (id % 8 != 0)
      sections[size_t(page * sectionsPerPage + (id / kPages) % sectionsPerPage)]->AddObject(student);
    else
      canvas->AddStudent(student, zelk_IG_Canvas::kDoNotNotify);
  }
  // Changed sections: modified, added and deleted in turn.
  for (int c = 0; c < changed; ++c) {
    const auto& section = sections[size_t((c * 7919) % sections.size())];
    const auto& record = section->GetSectionData();
    if (c % 3 == 0) {
      record->StoreOriginalData();
      record->SetRoom(QStringLiteral("New%1").arg(c));
      record->SetMaxEnrollment(QStringLiteral("26"));
    } else if (c % 3 == 1) {
      record->SetWasAdded(true);
    } else {
      auto gone = std::make_shared<zelk_PS::SectionData>(QStringLiteral("OLD%1").arg(c), QStringLiteral("1"));
      gone->SetGradeLevel(record->GradeLevel());
      canvas->AddSectionToDeletedSections(gone);
    }
  }
  for (int d = 0; d < students / 100; ++d)
    canvas->AddStudentToDeletedStudents(Student(students + 1 + d, QString::number(d % kPages + 1)));
  return document;
}

// One page of 3,000 students in 120 sections of 25.
std::unique_ptr<qvlDocument> BigPage() {
  auto document = qvlNewDocument();
  AddLists(*document);
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  canvas->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("7"), QStringLiteral("7")));
  std::vector<std::shared_ptr<qvlSectionObject>> sections;
  for (int k = 0; k < 120; ++k)
    sections.push_back(Section(*canvas, QStringLiteral("C%1").arg(k % 8), QString::number(k + 1), "7", 26));
  for (int id = 1; id <= 3000; ++id) sections[size_t(id % 120)]->AddObject(Student(id, QStringLiteral("7")));
  return document;
}

template <class F>
double Median(F&& run) {
  std::vector<double> times;
  for (int i = 0; i < kRounds; ++i) {
    QElapsedTimer t;
    t.start();
    run();
    times.push_back(Bench::Milliseconds(t));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  Bench::OffscreenUnlessTold();
  QApplication app(argc, argv);
  Bench::StartGlobals();
  Bench::Quiet quiet("bench_reports");

  // The admin report, and the same at twice the size.
  auto one = ChangedDocument(1);
  auto two = ChangedDocument(2);
  qsizetype length1 = 0, length2 = 0;
  const double admin1 = Median([&] { length1 = qvlReports::BuildAdminModificationReport(*one).size(); });
  const double admin2 = Median([&] { length2 = qvlReports::BuildAdminModificationReport(*two).size(); });
  std::printf("admin report, 10,000 students (%lld characters): %.2f ms (target < 100 ms) %s\n",
              static_cast<long long>(length1), admin1, Bench::Verdict(admin1, 100));
  std::printf("admin report, 20,000 students (%lld characters): %.2f ms, %.2f times the first (target <= 2.5) %s\n",
              static_cast<long long>(length2), admin2, admin2 / admin1, Bench::Verdict(admin2 / admin1, 2.5));

  // House and team counts of a 3,000-student page.
  auto page = BigPage();
  auto* canvas = static_cast<qvlCanvas*>(page->Canvas());
  qsizetype rows = 0;
  const double counts = Median([&] {
    rows = qvlReports::BuildCountsTable(*page, 1, qvlReports::kCountByHouse).rows.size() +
           qvlReports::BuildCountsTable(*page, 1, qvlReports::kCountByTeam).rows.size();
  });
  std::printf("house and team counts, 3,000 students in 120 sections (%lld rows): %.2f ms (target < 20 ms) %s\n",
              static_cast<long long>(rows), counts, Bench::Verdict(counts, 20));

  // The floating section information of a 300-student section, refreshed
  // alternately with another section so every refresh shows something new.
  auto big = canvas->GetSectionForPage(1, 1);
  auto other = canvas->GetSectionForPage(1, 2);
  for (int id = 5001; big->CountContainedObjects() < 300; ++id) big->AddObject(Student(id, QStringLiteral("7")));
  win_FloatingSectionInfo info;
  info.SetMode(2);
  info.resize(420, 600);
  info.show();
  const auto aliases = std::make_shared<TextDictionary>();
  const QString fields = QStringLiteral("GENDER,SCHED_NEXTYEARHOUSE,READING_LEVEL");
  const double refresh = Median([&] {
                           info.SetInfoFromSection(big, fields, false, false, aliases);
                           info.repaint();
                           info.SetInfoFromSection(other, fields, false, false, aliases);
                           info.repaint();
                         }) /
                         2.0;
  std::printf("section information, 300-student section: %.2f ms per refresh (target < 5 ms) %s\n", refresh,
              Bench::Verdict(refresh, 5));

  // The balance view after one drop: a student leaves one section for
  // another, the view reads the page again and paints what is visible.
  auto build = [&](const QString& field) { return qvlReports::BuildBalance(*canvas, 1, field, false, false, nullptr); };
  win_Balance balance(build, {QStringLiteral("GENDER"), QStringLiteral("READING_LEVEL")},
                      {QStringLiteral("Gender"), QStringLiteral("Reading Level")}, QStringLiteral("READING_LEVEL"));
  balance.resize(760, 560);
  balance.show();
  QCoreApplication::processEvents();
  int moves = 0;
  const double drop = Median([&] {
    auto from = canvas->GetSectionForPage(1, 3 + moves % 100);
    auto to = canvas->GetSectionForPage(1, 4 + moves % 100);
    ++moves;
    auto moved = from->GetObject(1, true);
    to->AddObject(moved);
    balance.Refresh();
    balance.Chart()->repaint();
  });
  std::printf("balance view, one drop on a 120-section page (%zu sections): %.2f ms (target < 16 ms) %s\n",
              balance.Data().sections.size(), drop, Bench::Verdict(drop, 16));
  return 0;
}
