#include "qvlScreenshotTour.h"

#include "App.h"
#include "MenuBar1.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlSectionObject.h"
#include "win_Import.h"
#include "qvlEditingWindowCommands.h"
#include "qvlImportWindowCommands.h"
#include "win_Main.h"
#include "win_NewOrOpen.h"
#include "zelk_WizardContainer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kPollMs = 50;
// A window is pictured once it has been on screen this long: its layout has
// settled and it has painted.
constexpr int kSettleMs = 400;
// Loading the sample school is the longest wait of the tour.
constexpr int kStepTimeoutPolls = 180000 / kPollMs;

const QString kTableBegin = QStringLiteral("<!-- shortcut table: made by the program, do not edit -->");
const QString kTableEnd = QStringLiteral("<!-- end of the shortcut table -->");

QString WithoutMarks(QString text) {
  // "&&" is a literal ampersand; a single one marks the accelerator.
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return text;
}

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// Items such as Undo carry the name of the step they would take back; the
// guide names the command itself.
QString CaptionOf(const QAction& item) {
  const QString built = MenuBar1::Caption(item.objectName());
  return built.isEmpty() ? item.text() : built;
}

}  // namespace

qvlScreenshotTour::qvlScreenshotTour(App& app, QString folder) : m_app(app), m_folder(std::move(folder)) {}

qvlScreenshotTour::~qvlScreenshotTour() { qApp->removeEventFilter(this); }

void qvlScreenshotTour::Start() {
  QDir().mkpath(m_folder);
  m_steps = Steps();
  qApp->installEventFilter(this);
  QTimer::singleShot(0, this, &qvlScreenshotTour::RunStep);
}

win_Main* qvlScreenshotTour::Window() const {
  const auto windows = m_app.DocumentWindows();
  return windows.empty() ? nullptr : qobject_cast<win_Main*>(windows.front());
}

void qvlScreenshotTour::Trigger(const QString& actionName) {
  win_Main* window = Window();
  QAction* action = window ? MenuBar1::Item(window->MenuBar(), actionName) : nullptr;
  if (!action) return Fail(QStringLiteral("no menu item ") + actionName);
  // The menus are brought up to date as they would be when opened.
  if (QMenu* menu = qobject_cast<QMenu*>(action->parent())) Q_EMIT menu->aboutToShow();
  if (!action->isEnabled()) return Fail(QStringLiteral("the menu item is disabled: ") + actionName);
  action->trigger();
}

std::vector<qvlScreenshotTour::Step> qvlScreenshotTour::Steps() {
  std::vector<Step> steps;
  auto menu = [&](const char* picture, const char* action) {
    steps.push_back({QString::fromUtf8(picture), [this, a = QString::fromUtf8(action)] { Trigger(a); }, {}, true});
  };
  auto canvas = [this] { return Window() ? Window()->Canvas() : nullptr; };

  // The first window, then "Load Sample Data" and the wizard's pages.
  steps.push_back({QStringLiteral("start"), [] {},
                   [this, settled = 0]() mutable {
                     if (m_captured) return true;
                     win_NewOrOpen* chooser = m_app.NewOrOpenWindow();
                     if (chooser && chooser->isVisible() && ++settled * kPollMs >= kSettleMs) Capture(chooser);
                     return false;
                   },
                   false});
  steps.push_back(
      {QString(),
       [this] {
         if (win_NewOrOpen* chooser = m_app.NewOrOpenWindow()) {
           chooser->SetChoice(win_NewOrOpen::kSampleData);
           chooser->Continue();
         }
       },
       [this] {
         // Each page is pictured, then its Continue pressed, until
         // the document stands in its window.
         win_Main* window = Window();
         if (!window) return false;
         if (win_Import* wizard = window->Commands<qvlImportWindowCommands>().ImportWizard()) {
           zelk_WizardContainer* page = wizard->CurrentContainer();
           auto* next = wizard->findChild<QPushButton*>(QStringLiteral("b_Continue"));
           if (!page || !next || !wizard->isVisible()) return false;
           if (page != m_lastPage) {
             if (!next->isEnabled()) return false;  // still loading
             m_lastPage = page;
             QString name = QStringLiteral("import-") +
                            QString::fromUtf8(page->metaObject()->className()).remove(QStringLiteral("cc_"));
             if (m_wizardPages.contains(name)) name += QStringLiteral("-") + QString::number(m_wizardPages.size());
             m_wizardPages << name;
             QTimer::singleShot(kSettleMs, this, [this, wizard = QPointer<win_Import>(wizard), name] {
               if (!wizard) return;
               wizard->grab().save(QDir(m_folder).filePath(name + QStringLiteral(".png")));
               m_manifest << ManifestLine(name, *wizard);
               if (auto* b = wizard->findChild<QPushButton*>(QStringLiteral("b_Continue")); b && b->isEnabled())
                 b->click();
             });
           }
           return false;
         }
         return window->Document() && !window->Document()->pSchoolName.isEmpty() && !window->IsWaiting();
       },
       false});
  steps.push_back({QStringLiteral("canvas"),
                   [this] {
                     if (win_Main* window = Window()) {
                       window->resize(1280, 820);
                       window->activateWindow();
                       Capture(window);
                     }
                   },
                   [this] { return m_captured; }, false});

  // The page's commands.
  menu("select-students", "StudentsSelectStudents");
  // The students still to place, picked in their groups, are what the
  // placement commands work on.
  steps.push_back({QString(),
                   [canvas] {
                     if (qvlCanvas* c = canvas()) c->SelectAllUnassignedStudents(false);
                   },
                   [] { return true; }, false});
  menu("auto-group", "StudentsCreateGroupFromSelected");
  // The students are placed for real, so that the later pictures show
  // full sections.
  steps.push_back({QStringLiteral("auto-distribute"),
                   [this] { Trigger(QStringLiteral("StudentsAutoDistributeSelected")); },
                   {},
                   true,
                   QStringLiteral("Proceed")});
  // Laid out again around the placed students.
  steps.push_back({QStringLiteral("auto-layout"),
                   [this] { Trigger(QStringLiteral("LayoutAutoLayoutAllObjects")); },
                   {},
                   true,
                   QStringLiteral("Proceed")});
  steps.push_back({QStringLiteral("canvas-placed"),
                   [this] {
                     if (win_Main* window = Window()) Capture(window);
                   },
                   [this] { return m_captured; }, false});
  // Three rules made from picked rows: two students of one section kept
  // apart (a broken rule, so the section shows its mark), two of different
  // sections kept together, one student pinned.
  steps.push_back({QString(),
                   [this, canvas] {
                     qvlCanvas* c = canvas();
                     if (!c) return Fail(QStringLiteral("no canvas"));
                     const auto sections = c->GetSectionsForCurrentPage();
                     if (sections.size() < 4 || sections[0]->CountContainedObjects() < 2)
                       return Fail(QStringLiteral("the first page has too few placed students for the rules"));
                     const auto pick = [&](std::initializer_list<std::pair<size_t, qint64>> rows, const char* action) {
                       c->UnselectAllInternalObjects(c->GetCurrentPage(), nullptr, false);
                       c->UnselectAllObjects(false, false);
                       for (const auto& [section, row] : rows) sections[section]->AddObjectNumToSelection(row);
                       c->ProcessSelectionChanged();
                       Trigger(QString::fromUtf8(action));
                     };
                     pick({{0, 1}, {0, 2}}, "StudentsKeepSelectedApart");
                     pick({{1, 1}, {2, 1}}, "StudentsKeepSelectedTogether");
                     pick({{3, 1}}, "StudentsPinSelected");
                     c->UnselectAllInternalObjects(c->GetCurrentPage(), nullptr, false);
                     c->ProcessSelectionChanged();
                   },
                   [] { return true; }, false});
  steps.push_back({QStringLiteral("canvas-rules"),
                   [this] {
                     if (win_Main* window = Window()) Capture(window);
                   },
                   [this] { return m_captured; }, false});
  menu("placement-rules", "StudentsPlacementRules");
  menu("check-rules", "ViewCheckPlacementRules");
  menu("even-out", "StudentsEvenOutSections");
  // A version is kept, so that the versions window lists one.
  steps.push_back({QStringLiteral("save-version"),
                   [this] { Trigger(QStringLiteral("FileSaveVersion")); },
                   {},
                   true,
                   QStringLiteral("OK"),
                   [](QWidget& window) {
                     if (auto* name = window.findChild<QLineEdit*>())
                       name->setText(QStringLiteral("First arrangement"));
                   }});
  menu("versions", "FileVersions");
  steps.push_back({QString(),
                   [this, canvas] {
                     qvlCanvas* c = canvas();
                     if (!c) return Fail(QStringLiteral("no canvas"));
                     const auto sections = c->GetSectionsForCurrentPage();
                     if (sections.empty()) return Fail(QStringLiteral("the first page has no section"));
                     c->SelectObjectAndMakeVisible(sections.front(), false, false);
                   },
                   [] { return true; }, false});
  menu("section-editor", "SectionsEditSelectedSection");
  menu("add-section", "SectionsAddNewSection");
  menu("find-student", "StudentsFind");
  menu("find-section", "SectionsFind");
  menu("dependent-only-sections", "SectionsShowDependentOnlySections");
  menu("added-sections", "SectionsShowAddedSections");
  menu("modified-sections", "SectionsShowModifiedSections");
  menu("deleted-sections", "SectionsShowDeletedSections");
  menu("modified-students", "StudentsShowModifiedStudents");
  menu("deleted-students", "StudentsShowDeletedStudents");
  menu("courses", "ViewShowCourses");
  menu("house-counts", "ViewShowHouseCounts");
  menu("team-counts", "ViewShowTeamCounts");
  menu("balance", "ViewShowBalance");
  menu("admin-report", "ViewShowAdminModificationReport");
  menu("export", "FileExport");
  menu("class-list", "FileExportClassList");
  menu("file-settings", "FileFileSettings");
  // A student's details, as a double-click on its row opens them.
  steps.push_back({QStringLiteral("student-details"),
                   [this, canvas] {
                     qvlCanvas* c = canvas();
                     const auto sections = c ? c->GetSectionsForCurrentPage() : std::vector<qvlCanvas::SectionPtr>();
                     if (sections.empty() || sections.front()->CountContainedObjects() < 1)
                       return Fail(QStringLiteral("no placed student for the details"));
                     Window()->Commands<qvlEditingWindowCommands>().DoEditStudent(sections.front()->GetStudent(1),
                                                                                  sections.front());
                   },
                   {},
                   true});
  // Moving students that are already in sections asks first.
  steps.push_back({QStringLiteral("reassign-question"),
                   [this, canvas] {
                     qvlCanvas* c = canvas();
                     const auto sections = c ? c->GetSectionsForCurrentPage() : std::vector<qvlCanvas::SectionPtr>();
                     if (sections.empty() || sections.front()->CountContainedObjects() < 1)
                       return Fail(QStringLiteral("no placed student for the home-room move"));
                     c->UnselectAllInternalObjects(c->GetCurrentPage(), nullptr, false);
                     sections.front()->AddObjectNumToSelection(1);
                     c->ProcessSelectionChanged();
                     Trigger(QStringLiteral("StudentsMoveSelectedStudentsIntoHomeRooms"));
                   },
                   {},
                   true});
  menu("about", "AppleAbout");
  menu("section-info", "ViewShowSectionInfo");
  // A new document from the school's database starts with the connection
  // step; it is pictured and the import cancelled.
  steps.push_back({QStringLiteral("import-ODBCCredentials"), [this] { Trigger(QStringLiteral("FileNew")); },
                   [this, settled = 0]() mutable {
                     for (zelk_DocWindow* w : m_app.DocumentWindows()) {
                       auto* other = qobject_cast<win_Main*>(w);
                       if (!other || other == Window()) continue;
                       win_Import* wizard = other->Commands<qvlImportWindowCommands>().ImportWizard();
                       if (!wizard || !wizard->isVisible()) return false;
                       if (++settled * kPollMs < kSettleMs) return false;
                       wizard->grab().save(QDir(m_folder).filePath(QStringLiteral("import-ODBCCredentials.png")));
                       m_manifest << ManifestLine(QStringLiteral("import-ODBCCredentials"), *wizard);
                       if (auto* cancel = wizard->findChild<QPushButton*>(QStringLiteral("b_Cancel"))) cancel->click();
                       return false;
                     }
                     return settled > 0;  // the cancelled window has gone
                   },
                   false});
  menu("preferences", "EditPreferences");
  return steps;
}

void qvlScreenshotTour::RunStep() {
  if (m_index >= m_steps.size()) return Finish();
  const Step& step = m_steps[m_index];
  m_captured = false;
  m_failed = false;
  m_polls = 0;
  m_waitingForWindow = step.opensWindow;
  // A modal window's event loop runs inside run(); its picture is taken
  // from there, and run returns when it closes.
  if (step.run) step.run();
  if (m_index < m_steps.size()) QTimer::singleShot(kPollMs, this, &qvlScreenshotTour::Poll);
}

void qvlScreenshotTour::Poll() {
  if (m_index >= m_steps.size()) return;
  const Step& step = m_steps[m_index];
  const bool over = m_failed || (step.done ? step.done() : m_captured);
  if (over && !m_pending) {
    ++m_index;
    QTimer::singleShot(kPollMs, this, &qvlScreenshotTour::RunStep);
    return;
  }
  if (++m_polls > kStepTimeoutPolls)
    Fail(QStringLiteral("the step did not end: ") +
         (step.picture.isEmpty() ? QStringLiteral("#") + QString::number(m_index + 1) : step.picture));
  QTimer::singleShot(kPollMs, this, &qvlScreenshotTour::Poll);
}

bool qvlScreenshotTour::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->isWindow() && !qobject_cast<QMenu*>(widget) && widget->windowType() != Qt::ToolTip &&
        !qobject_cast<win_Main*>(widget) && !qobject_cast<win_Import*>(widget) && m_index < m_steps.size()) {
      if (m_waitingForWindow && !m_pending) {
        m_waitingForWindow = false;
        m_pending = widget;
        QTimer::singleShot(kSettleMs, this, [this] {
          if (m_pending) Capture(m_pending);
        });
      } else if (!m_waitingForWindow && qobject_cast<QDialog*>(widget) && widget != m_app.NewOrOpenWindow()) {
        // A message nobody asked for: the tour's path has changed.
        Fail(QStringLiteral("an unexpected window: ") + widget->windowTitle() + QStringLiteral(" ") +
             ManifestLine(QString(), *widget));
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

void qvlScreenshotTour::Capture(QWidget* window) {
  const Step& step = m_steps[m_index];
  window->grab().save(QDir(m_folder).filePath(step.picture + QStringLiteral(".png")));
  m_manifest << ManifestLine(step.picture, *window);
  m_captured = true;
  if (step.fill) step.fill(*window);
  if (window != Window() && window != m_app.NewOrOpenWindow()) {
    QAbstractButton* press = nullptr;
    if (!step.press.isEmpty())
      for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (WithoutMarks(b->text()) == step.press && b->isVisibleTo(window)) press = b;
    if (press)
      press->click();
    else if (!step.press.isEmpty())
      Fail(QStringLiteral("no button ") + step.press + QStringLiteral(" in ") + window->windowTitle());
    if (!press) {
      if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
      else
        window->close();
    }
  }
  m_pending = nullptr;
}

void qvlScreenshotTour::Fail(const QString& why) {
  // The tour goes on with the next step, so that one run names every step
  // that no longer works; it ends with status 1.
  std::fprintf(stderr, "screenshot tour: %s\n", qPrintable(why));
  std::fflush(stderr);
  ++m_failures;
  m_failed = true;
  m_waitingForWindow = false;
  QTimer::singleShot(0, this, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QDialog*>(w);
          dialog && dialog->isVisible() && !qobject_cast<win_Import*>(w) && !qobject_cast<win_NewOrOpen*>(w))
        dialog->reject();
  });
}

void qvlScreenshotTour::Finish() {
  qApp->removeEventFilter(this);
  QSaveFile manifest(QDir(m_folder).filePath(QStringLiteral("manifest.txt")));
  if (manifest.open(QIODevice::WriteOnly)) {
    m_manifest.sort();
    manifest.write(m_manifest.join(QLatin1Char('\n')).toUtf8() + '\n');
    manifest.commit();
  }
  QSaveFile table(QDir(m_folder).filePath(QStringLiteral("shortcuts.html")));
  if (win_Main* window = Window(); window && table.open(QIODevice::WriteOnly)) {
    table.write(ShortcutTableHtml(window->MenuBar()).toUtf8());
    table.commit();
  }
  if (win_Main* window = Window()) window->CloseWithoutAsking();
  QTimer::singleShot(0, qApp, [status = m_failures ? 1 : 0] { QCoreApplication::exit(status); });
}

QString qvlScreenshotTour::ShortcutTableHtml(const QMenuBar* bar) {
  QString html = QStringLiteral("<table class=\"keys\">\n<tr><th>Menu</th><th>Command</th><th>Keys</th></tr>\n");
  if (bar) {
    for (QAction* top : bar->actions()) {
      QMenu* menu = top->menu();
      if (!menu) continue;
      for (QAction* item : menu->actions()) {
        if (item->isSeparator() || item->shortcut().isEmpty()) continue;
        html += QStringLiteral("<tr><td>") + Escaped(WithoutMarks(menu->title())) + QStringLiteral("</td><td>") +
                Escaped(WithoutMarks(CaptionOf(*item))) + QStringLiteral("</td><td><kbd>") +
                Escaped(item->shortcut().toString(QKeySequence::NativeText)) + QStringLiteral("</kbd></td></tr>\n");
      }
    }
  }
  return html + QStringLiteral("</table>\n");
}

bool qvlScreenshotTour::ReplaceShortcutTable(QString& page, const QString& table) {
  const qsizetype begin = page.indexOf(kTableBegin);
  const qsizetype end = page.indexOf(kTableEnd);
  if (begin < 0 || end < begin) return false;
  const qsizetype from = begin + kTableBegin.size();
  page.replace(from, end - from, QLatin1Char('\n') + table);
  return true;
}

QString qvlScreenshotTour::ManifestLine(const QString& picture, const QWidget& window) {
  QStringList controls;
  for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
    if (!b->text().isEmpty() && b->isVisibleTo(&window)) controls << WithoutMarks(b->text());
  for (const QGroupBox* g : window.findChildren<QGroupBox*>())
    if (!g->title().isEmpty() && g->isVisibleTo(&window)) controls << WithoutMarks(g->title());
  for (const QTabWidget* t : window.findChildren<QTabWidget*>())
    if (t->isVisibleTo(&window))
      for (int i = 0; i < t->count(); ++i) controls << WithoutMarks(t->tabText(i));
  controls.sort(Qt::CaseInsensitive);
  controls.removeDuplicates();
  return picture + QLatin1Char('\t') + window.windowTitle() + QLatin1Char('\t') + controls.join(QStringLiteral(" | "));
}
