// The document window's placement commands (see qvlPlacementWindowCommands.h).

#include "qvlPlacementWindowCommands.h"

#include "TextUtil.h"
#include "UserServices.h"
#include "App.h"
#include "qvlAutoDistribute.h"
#include "qvlAutoGroup.h"
#include "qvlAutoLayout.h"
#include "qvlBalance.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlEvenOutSections.h"
#include "qvlFillExplanation.h"
#include "qvlGlobals.h"
#include "qvlHomeRoomMove.h"
#include "qvlRuleCommands.h"
#include "qvlRuleReport.h"
#include "qvlSectionInfo.h"
#include "qvlSectionObject.h"
#include "qvlSelectStudents.h"
#include "qvlStudentObject.h"
#include "qvlTakeSelectedStudents.h"
#include "win_AutoDistribute.h"
#include "win_AutoGroup.h"
#include "win_AutoLayout.h"
#include "win_Balance.h"
#include "win_ChooseHRField.h"
#include "win_EvenOutSections.h"
#include "win_Main.h"
#include "win_PlacementRules.h"
#include "win_SelectStudents.h"
#include "win_TextReport.h"
#include "zelk_IG_CanvasView.h"
#include "zelk_Preferences.h"

#include <QRandomGenerator>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

qvlPlacementWindowCommands::~qvlPlacementWindowCommands() = default;

// Pairs each command name with an enabling rule and an action. The rules about selected students
// read m_studentsToTake and m_actedOn, not the canvas, so PrepareEnabling has to run before they
// are asked. Keeping students apart or together needs two of them, pinning only one: with a single
// student picked m_actedOn is 1, so the pin commands are enabled and the keep commands are not.
std::vector<qvlWindowCommand> qvlPlacementWindowCommands::Commands() {
  // The rules are asked only while the window has a canvas.
  win_Main* window = &Window();
  return {
      {"StudentsSelectStudents",
       [window] {
         const qvlDocument* document = window->Document();
         return document && std::any_of(document->pStudentFields.begin(), document->pStudentFields.end(),
                                        [](const QString& f) { return !Text::IsBlank(f); });
       },
       [this] { DoSelectStudents(); }},
      {"StudentsCreateGroupFromSelected", [this] { return m_studentsToTake; },
       [this] { DoCreateGroupsFromSelected(); }},
      {"StudentsAutoDistributeSelected", [this] { return m_studentsToTake; }, [this] { DoAutoDistribute(); }},
      {"StudentsMoveSelectedStudentsIntoHomeRooms", [this] { return m_studentsToTake; },
       [this] { DoMoveSelectedStudentsIntoHomeRooms(); }},
      {"StudentsEvenOutSections", [window] { return window->Canvas()->GetSectionsForCurrentPage().size() >= 2; },
       [this] { DoEvenOutSections(); }},
      {"StudentsKeepSelectedApart", [this] { return m_actedOn >= 2; }, [this] { DoKeepSelectedApart(); }},
      {"StudentsKeepSelectedTogether", [this] { return m_actedOn >= 2; }, [this] { DoKeepSelectedTogether(); }},
      {"StudentsPinSelected", [this] { return m_actedOn >= 1; }, [this] { DoPinSelected(); }},
      {"StudentsUnpinSelected", [this] { return m_actedOn >= 1; }, [this] { DoUnpinSelected(); }},
      {"StudentsPlacementRules", {}, [this] { DoShowPlacementRules(); }},
      {"ViewCheckPlacementRules", {}, [this] { DoCheckPlacementRules(); }},
      {"LayoutAutoLayoutAllObjects", {}, [this] { DoAutoLayout(); }},
      {"ViewShowBalance", {}, [this] { DoShowBalance(); }},
  };
}

void qvlPlacementWindowCommands::PrepareEnabling() {
  qvlCanvas& canvas = *Window().Canvas();
  // Offered whenever the command's first step would take a student: loose,
  // or picked inside a group or a section.
  m_studentsToTake = CountSelectedStudentsToTake(canvas, canvas.GetCurrentPage()) > 0;
  // The rule commands count the rows picked inside boxes too.
  m_actedOn = qvlRuleCommands::ActedOn(canvas).size();
}

// With no rules window open the delete acts on null and does nothing. After a real delete the
// QPointer reads null, so the next DoShowPlacementRules builds a window on the canvas of that
// time.
void qvlPlacementWindowCommands::DocumentLeaving() {
  // The rules window shows the rules of the document going.
  delete m_rulesWindow.data();
}

void qvlPlacementWindowCommands::DocumentInstalled(qvlCanvas& canvas) {
  win_Main* window = &Window();
  QObject::connect(&canvas, &zelk_IG_Canvas::objectsChanged, window, [this] { ScheduleRuleMarks(); });
  QObject::connect(&canvas, &zelk_IG_Canvas::pagesChanged, window, [this] { ScheduleRuleMarks(); });
  QObject::connect(window, &win_Main::pageShown, window, [this] { ScheduleRuleMarks(); });
}

namespace {
// The canvas a command may change now; null, with a beep, while a task owns
// the document or there is none.
qvlCanvas* IdleCanvas(win_Main& w) {
  qvlCanvas* canvas = w.Canvas();
  if (w.ThreadedTaskIsRunning() || !canvas) {
    Beep();
    return nullptr;
  }
  return canvas;
}
}  // namespace

// ---------------------------------------------------------------- placing

void qvlPlacementWindowCommands::DoAutoLayout() {
  win_Main& w = Window();
  qvlCanvas* canvas = IdleCanvas(w);
  if (!canvas) return;
  // The dialog offers the standing section size; a size chosen there is
  // that run's alone.
  const auto options = win_AutoLayout::Ask(qvlGlobals::AutoPosition::pSectionWidthChars,
                                           qvlGlobals::AutoPosition::pSectionContainedObjects, &w);
  if (!options) return;
  // The result is text: an empty string is taken as success, anything else is the refusal to show.
  // On a refusal the command ends before SetDirty and the refresh.
  if (const QString refusal = RunAutoLayout(*canvas, *options, canvas->LastWidth()); !refusal.isEmpty()) {
    ShowMessage(refusal);
    return;
  }
  w.SetDirty(true);
  w.RefreshAfterCommand(false);
}

namespace {
// Whether auto-distribute's dialog starts with the option to even out.
const QString kEvenOutPref = QStringLiteral("AutoDistributeEvenOut");

QStringList ProblemTexts(const std::vector<qvlFillProblem>& problems) {
  QStringList lines;
  for (const auto& p : problems) lines << p.text;
  return lines;
}

// The before/after table as lines a message box shows.
QString TableText(const QString& heading, const QStringList& lines) {
  QStringList shown{heading};
  for (const QString& line : lines) shown << QString(line).replace(QLatin1Char('\t'), QStringLiteral("    "));
  return shown.join(QLatin1Char('\n'));
}
}  // namespace

// Settles the reassignment question before opening the dialog, so a no costs the user no choices.
// Declining either one returns before the preference is saved or a run starts.
void qvlPlacementWindowCommands::DoAutoDistribute() {
  win_Main& w = Window();
  qvlCanvas* canvas = IdleCanvas(w);
  if (!canvas) return;
  if (!qvlAutoDistribute::ConfirmReassign(*canvas)) return;
  zelk_Preferences* prefs = App::Instance() ? App::Instance()->Prefs() : nullptr;
  const qint64 page = canvas->GetCurrentPage();
  const auto students = canvas->GetStudents(page, true, false, false, nullptr);
  // The dialog calls this again when its options change. The page and the student list are
  // captured by value once, so each explanation tests the new sections and match type against the
  // same list of students.
  const auto explain = [canvas, page, students](const qvlAutoDistributeOptions& o) {
    return ProblemTexts(qvlExplainFill(*canvas, page, students, o.sections, o.MatchType()));
  };
  const auto options = win_AutoDistribute::Ask(w.Document()->pStudentFields, w.Document()->pStudentFieldAliases,
                                               canvas->GetSectionsForCurrentPage(), canvas->Selection().get(), &w,
                                               prefs && prefs->GetBooleanPref(kEvenOutPref), explain);
  if (!options) return;
  // Saved only after a random fill, because the dialog returns optimise as false for an
  // alphabetical one whatever its box says. Storing that would switch off the even-out choice for
  // the next random run.
  if (prefs && options->fillType == SectionFiller::kFillRandom) {
    prefs->SetBooleanPref(kEvenOutPref, options->optimise);
    prefs->Save();
  }
  RunAutoDistribute(*options);
}

// Shows no dialog before the run, since its callers have already asked. The before/after table
// appears only if the run reports that it evened out the sections.
void qvlPlacementWindowCommands::RunAutoDistribute(const qvlAutoDistributeOptions& options) {
  win_Main& w = Window();
  qvlCanvas* canvas = w.Canvas();
  if (!canvas) return;
  // Read before the run so that a document already dirty stays dirty: with changed false and
  // wasDirty true the flag is set to true, and only false with false leaves it clear.
  const bool wasDirty = w.IsDirty();
  qvlAutoDistribute command(*canvas, w.SchedulingForNextYear(), canvas->LastWidth());
  const auto result = command.Run(options);
  // A run that went wrong inside put the page back: the document is as
  // changed (or unchanged) as it was before.
  w.SetDirty(result.changed || wasDirty);
  w.RefreshAfterCommand(false);
  if (result.optimised) ShowMessage(TableText(QStringLiteral("The sections were evened out:"), result.balanceLines));
}

void qvlPlacementWindowCommands::DoEvenOutSections() {
  win_Main& w = Window();
  qvlCanvas* canvas = IdleCanvas(w);
  if (!canvas) return;
  const qint64 page = canvas->GetCurrentPage();
  // Gathers the seated students from the sections ticked at that moment, so the warnings follow
  // the dialog's current choice. Contained objects are counted from 1, so a section with three
  // asks for 1, 2 and 3; a position that gives no student is skipped.
  const auto explain = [canvas, page](const qvlEvenOutOptions& o) {
    std::vector<std::shared_ptr<qvlStudentObject>> students;
    for (const auto& section : o.sections)
      for (qint64 n = 1; n <= section->CountContainedObjects(); ++n)
        if (auto s = section->GetStudent(n)) students.push_back(std::move(s));
    // The students are already seated: only what the rules make impossible
    // is worth saying.
    QStringList lines;
    for (const auto& p : qvlExplainFill(*canvas, page, students, o.sections, o.MatchType()))
      if (p.kind != QLatin1String("seats")) lines << p.text;
    return lines;
  };
  auto options = win_EvenOutSections::Ask(w.Document()->pStudentFields, w.Document()->pStudentFieldAliases,
                                          canvas->GetSectionsForCurrentPage(), explain, &w);
  if (!options) return;
  // Each run gets a freshly drawn seed. Setting the lowest bit keeps it from being zero: a drawn 0
  // becomes 1 and a drawn 6 becomes 7.
  options->seed = QRandomGenerator::global()->generate64() | 1u;
  const bool wasDirty = w.IsDirty();
  const auto result = qvlEvenOutSections(*canvas, w.SchedulingForNextYear()).Run(*options);
  w.SetDirty(result.changed || wasDirty);
  w.RefreshAfterCommand(false);
  ShowMessage(TableText(
      result.changed ? QStringLiteral("The sections were evened out:") : QStringLiteral("No student needed to move:"),
      result.summaryLines));
}

void qvlPlacementWindowCommands::DoCreateGroupsFromSelected() {
  win_Main& w = Window();
  qvlCanvas* canvas = IdleCanvas(w);
  if (!canvas) return;
  if (!qvlAutoDistribute::ConfirmReassign(*canvas)) return;
  const TextDictionary& aliases = w.Document()->pStudentFieldAliases;
  const auto options = win_AutoGroup::Ask(w.Document()->pStudentFields, aliases, &w);
  if (!options) return;
  const bool wasDirty = w.IsDirty();
  qvlAutoGroup command(*canvas, w.SchedulingForNextYear(), canvas->LastWidth(), aliases);
  const auto result = command.Run(*options);
  w.SetDirty(result.changed || wasDirty);
  w.RefreshAfterCommand(true);
}

void qvlPlacementWindowCommands::DoSelectStudents() {
  win_Main& w = Window();
  qvlCanvas* canvas = IdleCanvas(w);
  if (!canvas) return;
  const auto choice = win_SelectStudents::Ask(w.Document()->pStudentFields, w.Document()->pStudentFieldAliases, &w);
  if (!choice) return;
  qvlSelectStudents::Run(*canvas, *choice, w.SchedulingForNextYear());
  canvas->MakeSelectedObjectsVisible(true, true, 0, 50);
  w.RefreshAfterCommand(true);
}

// Turns the chosen home-room field into distribute options and leaves the run, the dirty flag and
// the refresh to RunAutoDistribute. Both questions come first, so a no or a cancel returns before
// the options are built.
void qvlPlacementWindowCommands::DoMoveSelectedStudentsIntoHomeRooms() {
  win_Main& w = Window();
  qvlCanvas* canvas = IdleCanvas(w);
  if (!canvas) return;
  if (!qvlAutoDistribute::ConfirmReassign(*canvas)) return;
  const auto field = win_ChooseHRField::Ask(&w);
  if (!field) return;
  RunAutoDistribute(qvlHomeRoomMove::Options(*canvas, *field));
}

// ---------------------------------------------------------------- rules

win_PlacementRules* qvlPlacementWindowCommands::PlacementRulesWindow() const { return m_rulesWindow; }

// Runs after each rule command, even one that was refused or changed nothing. The dirty flag is
// only raised here, so a flag set earlier survives such a command. The marks are worked out before
// the repaint, which can then show them.
void qvlPlacementWindowCommands::AfterRuleCommand(bool changed) {
  win_Main& w = Window();
  if (changed) w.SetDirty(true);
  UpdateRuleMarks();
  if (w.CanvasView()) w.CanvasView()->viewport()->update();
  w.ScheduleMenuUpdate();
}

namespace {
// The rule commands change the document: none while a task owns it.
template <class Command>
bool RunRuleCommand(win_Main& window, Command command) {
  qvlCanvas* canvas = IdleCanvas(window);
  // A refused command and one that changed nothing both come out as false; the short-circuit keeps
  // the command from running without a canvas.
  return canvas && command(*canvas);
}
}  // namespace

void qvlPlacementWindowCommands::DoKeepSelectedApart() {
  AfterRuleCommand(RunRuleCommand(Window(), qvlRuleCommands::KeepSelectedApart));
}

void qvlPlacementWindowCommands::DoKeepSelectedTogether() {
  AfterRuleCommand(RunRuleCommand(Window(), qvlRuleCommands::KeepSelectedTogether));
}

void qvlPlacementWindowCommands::DoPinSelected() {
  AfterRuleCommand(RunRuleCommand(Window(), qvlRuleCommands::PinSelected));
}

void qvlPlacementWindowCommands::DoUnpinSelected() {
  AfterRuleCommand(RunRuleCommand(Window(), qvlRuleCommands::UnpinSelected));
}

void qvlPlacementWindowCommands::DoShowPlacementRules() {
  win_Main& w = Window();
  qvlCanvas* canvas = w.Canvas();
  if (!canvas) return;
  // One rules window is kept at a time. WA_DeleteOnClose destroys it when it is closed and the
  // QPointer then reads null, so an open window is refreshed and brought forward while a closed
  // one is built anew.
  if (!m_rulesWindow) {
    m_rulesWindow = new win_PlacementRules(
        *canvas, [this](const std::vector<qint64>& ids) { ShowRuleStudents(ids); }, &w);
    m_rulesWindow->setAttribute(Qt::WA_DeleteOnClose);
    m_rulesWindow->SetBusyCheck([this] { return Window().ThreadedTaskIsRunning(); });
  } else {
    m_rulesWindow->Refresh();
  }
  m_rulesWindow->show();
  m_rulesWindow->raise();
  m_rulesWindow->activateWindow();
}

void qvlPlacementWindowCommands::DoCheckPlacementRules() {
  win_Main& w = Window();
  if (!w.Canvas()) return;
  ShowTextReport(&w, qvlReports::RuleReportTitle(), qvlReports::BuildRuleReport(*w.Canvas()));
}

void qvlPlacementWindowCommands::ShowRuleStudents(const std::vector<qint64>& ids) {
  win_Main& w = Window();
  qvlCanvas* canvas = w.Canvas();
  if (!canvas) return;
  const qint64 page = qvlRuleCommands::PageOfStudents(*canvas, ids);
  if (page == 0) {
    ShowMessage(QStringLiteral("The rule's students are not in the document."));
    return;
  }
  // The page is switched before the students are selected, so that the selection is made on the
  // page being shown. Students on the current page need no switch.
  if (page != canvas->GetCurrentPage()) w.ShowPageFromCommand(page);
  qvlRuleCommands::SelectStudents(*canvas, ids);
  w.RefreshAfterCommand(false);
}

// The marks are worked out here at once instead of through ScheduleRuleMarks, so they agree with
// the warning as soon as the move is reported.
void qvlPlacementWindowCommands::StudentsMovedByHand(const std::vector<std::shared_ptr<qvlStudentObject>>& students) {
  win_Main& w = Window();
  qvlCanvas* canvas = w.Canvas();
  if (!canvas) return;
  // Said at once, and kept until the next hand move says something else.
  const QString warning = qvlRuleCommands::MoveWarning(*canvas, students);
  // On a QMainWindow, statusBar() creates a bar if there is none. The clearing branch therefore
  // looks for an existing child bar, so a move without a warning adds no empty bar to the window.
  if (!warning.isEmpty()) {
    w.statusBar()->showMessage(warning);
    if (w.isVisible()) w.statusBar()->show();
  } else if (auto* bar = w.findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
    bar->clearMessage();
  UpdateRuleMarks();
}

// Folds a burst of changes into one evaluation: with five signals in a row the first sets the flag
// and queues the timer, and the other four return at once. If UpdateRuleMarks runs before the
// timer fires, the flag is already down and the queued call does nothing.
void qvlPlacementWindowCommands::ScheduleRuleMarks() {
  if (m_ruleMarksPending) return;
  m_ruleMarksPending = true;
  QTimer::singleShot(0, &Window(), [this] {
    if (m_ruleMarksPending) UpdateRuleMarks();
  });
}

void qvlPlacementWindowCommands::UpdateRuleMarks() {
  // Cleared before the canvas test, so a pass without a canvas does not leave the flag up and
  // block later requests.
  m_ruleMarksPending = false;
  if (qvlCanvas* canvas = Window().Canvas())
    canvas->SetMarkedSections(qvlRuleCommands::MarkedSections(*canvas, canvas->GetCurrentPage()));
}

// ---------------------------------------------------------------- balance

win_Balance* qvlPlacementWindowCommands::BalanceWindow() const { return m_balanceWindow; }

void qvlPlacementWindowCommands::DoShowBalance() {
  win_Main& w = Window();
  qvlCanvas* canvas = w.Canvas();
  if (!w.Document() || !canvas) return;
  if (m_balanceWindow) {
    m_balanceWindow->Refresh();
    m_balanceWindow->show();
    m_balanceWindow->raise();
    m_balanceWindow->activateWindow();
    return;
  }
  // The fields offered: gender first, then the document's fields, each by
  // its alias.
  QStringList fields{QStringLiteral("GENDER")}, shown{QStringLiteral("GENDER")};
  // Blank names and repeats are dropped, ignoring case. As the list starts with GENDER, a document
  // field called gender is not offered twice: from Reading, a blank, READING and gender only
  // Reading is added. Each pass appends to both lists together, so equal positions in fields and
  // shown belong to one field.
  for (const QString& name : w.Document()->pStudentFields) {
    if (name.trimmed().isEmpty() || fields.contains(name.trimmed(), Qt::CaseInsensitive)) continue;
    fields << name.trimmed();
    const QString alias = w.Document()->pStudentFieldAliases.Value(name.trimmed());
    shown << (alias.isEmpty() ? name.trimmed() : alias);
  }
  const QStringList stats = qvlReports::SplitSelectedFields(w.GetSectionInfoStatsFields());
  // Opens on the first of the section info statistics fields, or on gender when there are none.
  const QString first = stats.isEmpty() ? QStringLiteral("GENDER") : stats.front();
  // The canvas and document are looked up on each call, not captured, so a refresh without a
  // document gets empty data and a later one reads whatever document is then in the window.
  auto build = [this](const QString& field) {
    qvlCanvas* c = Window().Canvas();
    if (!c || !Window().Document()) return qvlReports::BalanceData{};
    return qvlReports::BuildBalance(*c, c->GetCurrentPage(), field, Window().SchedulingForNextYear(),
                                    Window().IsHidingSectionDetails(), &Window().Document()->pStudentFieldAliases);
  };
  m_balanceWindow = new win_Balance(build, fields, shown, first, &w);
  m_balanceWindow->setAttribute(Qt::WA_DeleteOnClose);
  m_balanceWindow->SetBrokenRulesCounter([this] {
    qvlCanvas* c = Window().Canvas();
    return c ? qvlRuleCommands::BrokenRuleCount(*c, c->GetCurrentPage()) : 0;
  });
  // Every change of the document (a drop, undo and redo, auto-distribute,
  // a page switch) asks for one refresh when the event loop is next free.
  win_Balance* balance = m_balanceWindow;
  QObject::connect(canvas, &zelk_IG_Canvas::objectsChanged, balance, &win_Balance::ScheduleRefresh);
  QObject::connect(canvas, &zelk_IG_Canvas::pagesChanged, balance, &win_Balance::ScheduleRefresh);
  QObject::connect(&w, &win_Main::pageShown, balance, &win_Balance::ScheduleRefresh);
  m_balanceWindow->show();
}
