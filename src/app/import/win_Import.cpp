/*
 * Runs the import wizard: it holds the session shared by the pages, builds the pages and moves
 * between them. pPageOrder fixes which page follows which, while pContainerStack records the pages
 * walked through, with the current one at its back. A step forward passes the bad-sections
 * question and the page's final actions before the next page is pushed or the dialog is accepted.
 * Finish repeats that same step from the event loop, page by page, until the wizard ends or a
 * message, user input or a page without an enabled Continue stops it.
 */
#include "win_Import.h"

#include "UserServices.h"
#include "cc_GradeSelection.h"
#include "cc_ImportReviewPages.h"
#include "cc_ODBCCredentials.h"
#include "cc_ODBCLoader.h"
#include "cc_ODBCSelectSchoolAndTerm.h"
#include "cc_StudentFields.h"
#include "cc_StudentFieldsAliases.h"
#include "qvlImportData.h"
#include "qvlImportRun.h"
#include "qvlImportWizardContainer.h"
#include "qvlSectionEditor.h"
#include "qvlSectionReview.h"
#include "zelk_Dialog.h"
#include "win_EditSection.h"
#include "win_TextReport.h"
#include "zelk_PS_Connection.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

// While Finish goes on, every message and question passes through here on
// its way to the installed services, and ends the going on.
class FinishMessageWatch final : public UserServices {
 public:
  explicit FinishMessageWatch(std::function<void()> stop) : m_stop(std::move(stop)) {}
  // The installed services are a global pointer, so the watch must take itself out before it dies.
  ~FinishMessageWatch() override { Uninstall(); }
  void Install() {
    if (m_installed) return;
    m_next = &UserServices::Instance();
    UserServices::Install(this);
    m_installed = true;
  }
  // Puts the services back unless someone has installed others since.
  void Uninstall() {
    if (!m_installed) return;
    m_installed = false;
    if (&UserServices::Instance() == this) UserServices::Install(m_next);
  }
  void ShowMessage(const QString& message) override {
    // The overrides share one order: fetch the target, stop, then forward. Stopping has to come
    // before forwarding because a modal message runs its own event loop, in which a queued step
    // could move the wizard on behind the open message.
    UserServices* next = Next();
    m_stop();
    next->ShowMessage(message);
  }
  void ShowMessageWithDetails(const QString& message, const QString& details) override {
    UserServices* next = Next();
    m_stop();
    next->ShowMessageWithDetails(message, details);
  }
  void Beep() override {
    UserServices* next = Next();
    m_stop();
    next->Beep();
  }
  bool Confirm(const QString& message, const QString& actionButton) override {
    UserServices* next = Next();
    m_stop();
    return next->Confirm(message, actionButton);
  }
  bool ConfirmWithButtons(const QString& message, const QString& actionButton, const QString& cancelButton) override {
    UserServices* next = Next();
    m_stop();
    return next->ConfirmWithButtons(message, actionButton, cancelButton);
  }

 private:
  // Before the first Install there is no remembered target, so the currently installed services
  // are used. Uninstall leaves m_next set, which keeps forwarding possible after m_stop has
  // removed the watch.
  UserServices* Next() const { return m_next ? m_next : &UserServices::Instance(); }

  std::function<void()> m_stop;
  UserServices* m_next = nullptr;
  bool m_installed = false;
};

win_Import::win_Import(bool useSampleData, QWidget* parent) : QDialog(parent), pUsingSampleData(useSampleData) {
  setWindowTitle(QStringLiteral("Quorvel - Import"));
  pBaseTitle = windowTitle();
  setModal(true);
  resize(1040, 700);
  pSession.usingSampleData = useSampleData;
  pFactory = DefaultConnectionFactory();

  auto* column = new QVBoxLayout(this);
  m_pageArea = new QStackedWidget(this);
  column->addWidget(m_pageArea, 1);
  cc_MainNav = new QWidget(this);
  cc_MainNav->setObjectName(QStringLiteral("MainNavigationContainer"));
  auto* nav = new QHBoxLayout(cc_MainNav);
  nav->setContentsMargins(0, 0, 0, 0);
  // Cancel sits outside cc_MainNav, so EnableNav(false) blocks Back, Continue and Finish but
  // leaves Cancel as it was.
  b_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  b_Cancel->setObjectName(QStringLiteral("b_Cancel"));
  b_GoBack = new QPushButton(QStringLiteral("<- Go Back"), cc_MainNav);
  b_GoBack->setObjectName(QStringLiteral("b_GoBack"));
  b_Continue = new QPushButton(QStringLiteral("Continue ->"), cc_MainNav);
  b_Continue->setObjectName(QStringLiteral("b_Continue"));
  b_Continue->setDefault(true);
  // Each page enables Continue when its choices allow.
  b_Continue->setEnabled(false);
  b_Finish = new QPushButton(QStringLiteral("Finish"), cc_MainNav);
  b_Finish->setObjectName(QStringLiteral("b_Finish"));
  b_Finish->setToolTip(QStringLiteral("Go on through the remaining steps with their default choices"));
  // An auto-default button takes over the Enter key when it gets the focus; with this off,
  // Continue stays the default button.
  b_Continue->setAutoDefault(false);
  b_GoBack->setAutoDefault(false);
  b_Finish->setAutoDefault(false);
  b_Cancel->setAutoDefault(false);
  nav->addWidget(b_GoBack);
  nav->addWidget(b_Continue);
  nav->addWidget(b_Finish);
  auto* bar = new QHBoxLayout;
  bar->addWidget(b_Cancel);
  bar->addStretch(1);
  bar->addWidget(cc_MainNav);
  column->addLayout(bar);
  connect(b_GoBack, &QPushButton::clicked, this, &win_Import::DoGoBack);
  connect(b_Continue, &QPushButton::clicked, this, &win_Import::DoGoForward);
  connect(b_Finish, &QPushButton::clicked, this, &win_Import::FinishWithDefaults);
  connect(b_Cancel, &QPushButton::clicked, this, &win_Import::reject);
  // The watch is built once here but installed only while Finish is going on.
  pMessageWatch = std::make_unique<FinishMessageWatch>([this] { StopFinishing(); });

  // The page order; going forward from the last page finishes the wizard.
  if (!useSampleData) AddWizardContainer(pCCODBCCredentials = new cc_ODBCCredentials(pSession, this));
  AddWizardContainer(pCCODBCSelectSchoolAndTerm = new cc_ODBCSelectSchoolAndTerm(pSession, this));
  AddWizardContainer(pCCGradeSelection = new cc_GradeSelection(pSession, this));
  AddWizardContainer(pCCStudentFields = new cc_StudentFields(pSession, this));
  AddWizardContainer(pCCStudentFieldsAliases = new cc_StudentFieldsAliases(pSession, this));
  AddWizardContainer(pCCODBCLoader = new cc_ODBCLoader(pSession, this));
  AddWizardContainer(pCCStudentData = new cc_StudentData(pSession, this));
  auto* sections = new cc_SectionsData(pSession, this);
  sections->editSection = [this](const std::shared_ptr<zelk_PS::SectionData>& section) {
    return EditReviewedSection(section);
  };
  AddWizardContainer(pCCSectionData = sections);
  AddWizardContainer(pCCCoursesData = new cc_CoursesData(pSession, this));
  AddWizardContainer(pCCTeacherData = new cc_TeacherData(pSession, this));
  AddWizardContainer(pCCHouseAndTeamData = new cc_HouseAndTeamData(pSession, this));

  // The stack starts with the first page, so Go Back, which needs two entries, does nothing there.
  pContainerStack.push_back(pPageOrder.front());
  // The first page is shown (and starts its loading) once the window is.
  QTimer::singleShot(0, this, [this] {
    if (!pCurrentContainer && !pContainerStack.empty()) SwitchToContainer(pContainerStack.back(), false);
  });
}

// Removes the application-wide event filter and the message watch, whose callback points at this
// window, if Finish is still going on.
win_Import::~win_Import() { StopFinishing(); }

win_Import::ConnectionFactory win_Import::DefaultConnectionFactory() {
  return [](bool sample, const QString& dsn, const QString& password, QString* message) {
    qvlImportOptions options;
    options.sample = sample;
    options.dsn = dsn;
    options.password = password;
    return qvlImportRun::DefaultFactory(options)(message);
  };
}

// The data source and password are read from the credentials page at each call, so a change made
// there applies to the next connection. Without that page both are passed as empty strings.
std::unique_ptr<zelk_PS::Connection> win_Import::CreatePowerSchoolConnection(QString* message) {
  QString ignored;
  // Gives the factory a string to write to even when the caller does not want the reason.
  if (!message) message = &ignored;
  const QString dsn = pCCODBCCredentials ? pCCODBCCredentials->DSN() : QString();
  const QString password = pCCODBCCredentials ? pCCODBCCredentials->Password() : QString();
  return pFactory ? pFactory(pUsingSampleData, dsn, password, message) : nullptr;
}

void win_Import::AddWizardContainer(qvlImportWizardContainer* page) {
  if (!page) return;
  page->hide();
  m_pageArea->addWidget(page);
  page->SetupNavButtons(b_GoBack, b_Continue, b_Cancel);
  qvlImportWizardContainer::WindowHooks hooks;
  hooks.createConnection = [this](QString* message) { return CreatePowerSchoolConnection(message); };
  hooks.enableNav = [this](bool enabled) { EnableNav(enabled); };
  hooks.proceed = [this, page] {
    // A late answer from a page the user has already left is ignored. The page has completed its
    // own final actions by now, so they are not run a second time.
    if (pCurrentContainer == page) GoForwardFrom(page, false);
  };
  hooks.workEnded = [this, page] {
    // AutoForwardStep gives up on a page that is still working; this call takes the run up again
    // once the work has ended.
    if (pCurrentContainer == page && pAutoForward) QueueAutoForwardStep();
  };
  hooks.keptOnPage = [this, page] {
    if (pCurrentContainer == page) StopFinishing();
  };
  hooks.showTextReport = [this](const QString& title, const QString& text) {
    if (showTextReport) {
      showTextReport(title, text);
      return;
    }
    ShowTextReport(this, title, text);
  };
  page->SetWindowHooks(std::move(hooks));
  pPageOrder.push_back(page);
}

bool win_Import::EditReviewedSection(const std::shared_ptr<zelk_PS::SectionData>& section) {
  qvlSectionEditor::Sources sources;
  sources.set = pSession.loaded.sections;
  // When the session has no terms lookup, the editor's terms keep their initial value.
  if (auto terms = pSession.GetTermsLookupDict()) sources.terms = *terms;
  sources.teachers = pSession.GetTeachers();
  sources.houses = pSession.GetHouseDataList();
  sources.teams = pSession.GetTeamDataList();
  sources.courses = pSession.GetCourses();
  sources.allowTopLevelSectionsToBecomeDependent = true;
  sources.allowEdit = !pSession.exportWillBeForScheduleSide;
  return EditImportSection(this, section, std::move(sources));
}

qvlImportWizardContainer* win_Import::PageAfter(zelk_WizardContainer* page) const {
  // Writing n + 1 < size leaves out the last page and avoids an unsigned wrap on an empty list.
  // The last page, or one not in the list, gives null, which GoForwardFrom takes as the end of the
  // wizard.
  for (size_t n = 0; n + 1 < pPageOrder.size(); ++n)
    if (pPageOrder[n] == page) return pPageOrder[n + 1];
  return nullptr;
}

void win_Import::EnableNav(bool enabled) { cc_MainNav->setEnabled(enabled); }

void win_Import::SetAdditionalTitle(const QString& text) {
  setWindowTitle(text.isEmpty() ? pBaseTitle : pBaseTitle + QStringLiteral(" - ") + text);
}

void win_Import::SwitchToContainer(zelk_WizardContainer* page, bool goingBack) {
  if (!page) {
    ShowMessage(QStringLiteral("Failed to load step."));
    return;
  }
  if (pCurrentContainer && pCurrentContainer != page) {
    pCurrentContainer->SetCurrentPage(false);
    pCurrentContainer->hide();
  }
  // Set before Prepare runs, because the window hooks compare the calling page with
  // pCurrentContainer and would drop calls made from inside Prepare or RunPostShowActions.
  pCurrentContainer = page;
  page->SetCurrentPage(true);
  SetAdditionalTitle(page->PageTitle());
  // Prepare fills the page while it is still hidden on a move to another page; RunPostShowActions
  // waits until it has been shown.
  page->Prepare(goingBack);
  m_pageArea->setCurrentWidget(page);
  page->show();
  page->RunPostShowActions(goingBack);
  if (pAutoForward) QueueAutoForwardStep();
}

void win_Import::DoGoForward() {
  if (pCurrentContainer) GoForwardFrom(pCurrentContainer, true);
}

void win_Import::GoForwardFrom(zelk_WizardContainer* page, bool runFinalActions) {
  qvlImportWizardContainer* next = PageAfter(page);
  // Without a sections review the sections are checked by the rule the
  // review starts from before the wizard ends.
  if (!pCCSectionData && !next) pSession.PrepareSectionReview(false);
  // The question comes before the final actions, so answering Go Back leaves the page with none of
  // them run.
  if ((page == pCCSectionData || (!pCCSectionData && !next)) && !ConfirmBadSections()) return;
  if (runFinalActions && !page->RunFinalActions()) {
    // A page whose Continue finishes later (a connection test) goes on by
    // itself or says why not.
    if (!page->IsWorking()) StopFinishing();
    return;
  }
  if (!next) {
    Finish();
    return;
  }
  // Pushed before the switch so that the back of the stack is the page being shown.
  pContainerStack.push_back(next);
  SwitchToContainer(next, false);
}

void win_Import::DoGoBack() {
  // Without this, a step still to come would carry the user forward again. With three pages on the
  // stack, the third is popped and the second is shown with goingBack true; the popped page is not
  // destroyed and keeps its state.
  StopFinishing();
  if (pContainerStack.size() < 2) return;
  pContainerStack.pop_back();
  SwitchToContainer(pContainerStack.back(), true);
}

bool win_Import::ConfirmBadSections() {
  if (pSession.BadSections().empty()) return true;
  // Ends the run before the modal dialog opens its event loop. Choosing Continue then moves on by
  // one step only; the remaining steps need another press of Finish.
  StopFinishing();
  zelk_Dialog dialog(zelk_Dialog::kIconCaution, qvlSectionReview::BadSectionsWarning(),
                     qvlSectionReview::BadSectionsExplanation());
  dialog.SetButtons(QStringLiteral("Continue"), QStringLiteral("Go Back"), QString());
  dialog.SetParent(this);
  return dialog.ShowModalForButton() == zelk_Dialog::kActionButton;
}

// A second press during a run does nothing. A mouse click is raised on release while the filter
// watches presses, so the click that starts the run does not also stop it.
void win_Import::FinishWithDefaults() {
  if (pAutoForward || pFinished) return;
  pAutoForward = true;
  pMessageWatch->Install();
  qApp->installEventFilter(this);
  QueueAutoForwardStep();
}

// May be called from many places and repeatedly, as only the first call during a run has an
// effect. A step already queued still fires, but AutoForwardStep finds pAutoForward off and
// returns.
void win_Import::StopFinishing() {
  if (!pAutoForward) return;
  pAutoForward = false;
  pMessageWatch->Uninstall();
  qApp->removeEventFilter(this);
}

void win_Import::QueueAutoForwardStep() {
  // A page whose work ends inside RunPostShowActions asks for a step through workEnded, and
  // SwitchToContainer asks again right after. The flag merges the two into one step, so the page
  // is left once and the page after it is not hurried along.
  if (pAutoStepQueued) return;
  pAutoStepQueued = true;
  QTimer::singleShot(0, this, &win_Import::AutoForwardStep);
}

void win_Import::AutoForwardStep() {
  // Cleared first, because DoGoForward below may show the next page and queue its step.
  pAutoStepQueued = false;
  if (!pAutoForward || pFinished || !isVisible()) return;
  // The first page is shown from the event loop; showing it comes back here.
  if (!pCurrentContainer) return;
  // A page at work comes back here when its work ends.
  if (pCurrentContainer->IsWorking()) return;
  // A page that does not offer Continue needs a choice from the user, so the run stops there and
  // leaves the page open.
  if (!b_Continue->isVisible() || !b_Continue->isEnabled()) {
    StopFinishing();
    return;
  }
  // Takes the same path as a press of Continue, with the section question and final actions
  // included; on the last page it ends in Finish.
  DoGoForward();
}

bool win_Import::eventFilter(QObject* watched, QEvent* event) {
  // Installed on the application, the filter sees events for all its objects. It only watches: the
  // event goes on to the base class, so the key or click that stops the run still does its normal
  // work.
  if (pAutoForward && watched->isWidgetType()) {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: StopFinishing(); break;
      case QEvent::Show: {
        // Another window to read or answer (a message box, a dialog).
        auto* widget = static_cast<QWidget*>(watched);
        const Qt::WindowType type = widget->windowType();
        // This window's own show event does not count, and neither do popups such as menus or
        // combo lists, whose window type is neither Dialog nor Sheet.
        if (widget != this && widget->isWindow() && (type == Qt::Dialog || type == Qt::Sheet)) StopFinishing();
        break;
      }
      default: break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void win_Import::Finish() {
  StopFinishing();
  // Set before done(), which emits finished: the handler in DoImport reads pFinished to tell a
  // completed import from a cancelled one.
  pFinished = true;
  done(QDialog::Accepted);
}

void win_Import::reject() {
  // Escape and the close box do what Cancel does, and nothing while Cancel
  // is not offered (the records are loading).
  if (b_Cancel && !b_Cancel->isEnabled()) return;
  StopFinishing();
  // Cleared before QDialog::reject emits finished, so the same handler takes this as a cancel and
  // closes the new document window.
  pFinished = false;
  QDialog::reject();
}

TextDictionary win_Import::StudentFieldsAliasesLookupDict() const {
  return pSession.aliases.BuildStudentFieldsAliasesLookupDict();
}

std::shared_ptr<qvlImportData> win_Import::BuildData() { return pSession.BuildData(); }
