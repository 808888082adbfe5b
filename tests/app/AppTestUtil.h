/*
 * Stands in for the user in the shell tests and supplies small documents for them to open. While a
 * ShellRecorder lives, it is the installed UserServices and also answers dialogs, file requests
 * and links; what is shown or asked goes into its lists. A test fills the queues of answers and
 * files first, then runs a command, then checks the lists. ShellDocument builds a document in
 * memory from the student and section helpers, and WriteShellDocument saves it so that a test can
 * open it by path.
 */
#pragma once
// Shared helpers of the application shell tests: a recorder for messages and
// beeps, a dialog script that answers zelk_Dialog by button and keeps every
// message, file-dialog answers, and small documents written to disk.

#include "UserServices.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlDocumentFile.h"
#include "qvlGroupObject.h"
#include "qvlNewDocument.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_AppServices.h"
#include "zelk_Dialog.h"
#include "zelk_PS.h"

#include <QStringList>

#include <deque>

class ShellRecorder final : public UserServices {
 public:
  // The responders keep a pointer to this object, and installing replaces whatever was there, so a
  // test makes one recorder and keeps it in scope until its commands have finished.
  ShellRecorder() {
    Install(this);
    zelk_Dialog::SetResponder([this](const zelk_Dialog& dialog) {
      dialogs << dialog.Message();
      explanations << dialog.Explanation();
      // With no answer queued the action button is pressed. An unexpected prompt therefore does
      // not stop a test; it shows up only in dialogs.
      if (answers.empty()) return zelk_Dialog::kActionButton;
      const zelk_Dialog::eButton answer = answers.front();
      answers.pop_front();
      return answer;
    });
    zelk_AppServices::SetFileResponder([this](const zelk_AppServices::FileRequest& request) {
      fileRequests << request.title;
      suggestedNames << request.suggestedName;
      defaultSuffixes << request.defaultSuffix;
      folders << request.folder;
      // An empty name is how a cancelled file dialog answers, so a test cancels by queueing
      // nothing.
      if (files.empty()) return QString();
      const QString file = files.front();
      files.pop_front();
      return file;
    });
    zelk_AppServices::SetUrlResponder([this](const QUrl& url) {
      urls << url;
      return true;
    });
  }
  // The responders are taken away before the lists they write to are destroyed.
  ~ShellRecorder() override {
    Install(nullptr);
    zelk_Dialog::SetResponder({});
    zelk_AppServices::SetFileResponder({});
    zelk_AppServices::SetUrlResponder({});
  }
  void ShowMessage(const QString& m) override { messages << m; }
  void ShowMessageWithDetails(const QString& m, const QString& d) override {
    messages << m;
    details << d;
  }
  void Beep() override { ++beeps; }
  // The question goes into the same list as plain messages, so a test that checks messages must
  // count confirmations too.
  bool Confirm(const QString& m, const QString&) override {
    messages << m;
    return confirmAnswer;
  }

  QStringList messages;
  QStringList details;  // of the messages shown with details, in order
  QStringList dialogs;
  QStringList explanations;
  QStringList fileRequests;
  QStringList suggestedNames;
  QStringList defaultSuffixes;
  QStringList folders;
  QList<QUrl> urls;
  std::deque<zelk_Dialog::eButton> answers;
  std::deque<QString> files;
  bool confirmAnswer = true;
  int beeps = 0;
};

// The names follow from the id: student 4 is "First4 Last4". The fourth argument alternates, 2 for
// odd ids and 1 for even ones.
inline std::shared_ptr<qvlStudentObject> ShellStudent(qint64 id, const QString& grade) {
  auto names = std::make_shared<TextDictionary>();
  names->Set(QStringLiteral("LAST_NAME"), QStringLiteral("Last%1").arg(id));
  names->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("First%1").arg(id));
  return qvlStudentObject::Create(0, 0, id, 1 + int(id % 2), grade, QString(), QString(), names);
}

// The maximum is passed as text so that a test can give one that is not a number. The boxes share
// one top edge, 10, and differ in x.
inline std::shared_ptr<qvlSectionObject> ShellSection(qvlCanvas& canvas, const QString& course, const QString& grade,
                                                      const QString& max, qint64 x) {
  auto record = std::make_shared<zelk_PS::SectionData>(course, QStringLiteral("1"));
  record->SetGradeLevel(grade);
  record->SetMaxEnrollment(max);
  auto box = qvlSectionObject::Create(x, 10, record);
  canvas.AddSection(box, zelk_IG_Canvas::kDoNotNotify);
  return box;
}

// One page per grade. The page of the first grade holds two sections of
// three places (max "3", two students in the first), a group with one
// student, and two loose students.
inline std::unique_ptr<qvlDocument> ShellDocument(const QStringList& grades, const QString& secondMax = "3") {
  auto document = qvlNewDocument();
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  document->pSchoolName = QStringLiteral("Lakeside");
  document->pSchedulingForNextYear = true;
  document->pStudentFields << QStringLiteral("GENDER");
  // The pages come first, because the group below looks up its page by grade level.
  for (const QString& g : grades) canvas->AddPage(std::make_shared<qvlCanvasPage>(g, g));
  const QString g = grades.front();
  auto first = ShellSection(*canvas, QStringLiteral("ENG"), g, QStringLiteral("3"), 10);
  ShellSection(*canvas, QStringLiteral("MAT"), g, secondMax, 220);
  first->AddObject(ShellStudent(1, g));
  first->AddObject(ShellStudent(2, g));
  auto group = qvlGroupObject::Create(430, 10, QStringLiteral("Group"));
  group->AddObject(ShellStudent(3, g));
  canvas->AddGroup(group, canvas->PageNumberForGradeLevel(g), zelk_IG_Canvas::kDoNotNotify);
  for (qint64 id : {4, 5}) {
    auto loose = ShellStudent(id, g);
    // The loose students stand in one column: id 4 at y 170 and id 5 at y 210.
    loose->Move(600, 10 + id * 40);
    canvas->AddStudent(loose, zelk_IG_Canvas::kDoNotNotify);
  }
  return document;
}

inline bool WriteShellDocument(const QString& path, const QStringList& grades, const QString& secondMax = "3") {
  auto document = ShellDocument(grades, secondMax);
  return qvlDocumentFile::Save(*document, path).ok;
}
