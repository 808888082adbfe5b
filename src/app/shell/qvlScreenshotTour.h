#pragma once
// The pictures of the user guide, made by the program itself: started with
// "--screenshot-tour FOLDER", Quorvel makes a document from the sample school
// through the import wizard's own buttons, then opens each window the guide
// shows through its menu command, saves a picture of it and closes it again.
// Beside the pictures it writes "manifest.txt" (one line a picture: its
// file, the window's title and its controls), which a test compares with the
// committed one, and the keyboard table of the guide from the menus' own
// actions. The steps are listed in Steps() (qvlScreenshotTour.cpp).

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class App;
class QMenuBar;
class QWidget;
class win_Main;

class qvlScreenshotTour : public QObject {
  Q_OBJECT
 public:
  qvlScreenshotTour(App& app, QString folder);
  ~qvlScreenshotTour() override;

  // Runs the tour on the event loop and quits the application when it is
  // done: status 0, or 1 with the failing step on standard error.
  void Start();

  // The keyboard table of the guide: one row a menu item with a shortcut, in
  // menu order, as this desktop binds the keys.
  static QString ShortcutTableHtml(const QMenuBar* bar);
  // Replaces the text between the table's markers in a help page; false
  // when the page has no markers.
  static bool ReplaceShortcutTable(QString& page, const QString& table);
  // The manifest line of a window: its title and its controls (buttons,
  // boxes, group titles, tabs), without accelerator marks.
  static QString ManifestLine(const QString& picture, const QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Step {
    QString picture;                     // the file name, without ".png"
    std::function<void()> run;           // what the user does
    std::function<bool()> done;          // the step is over (empty: when its window is pictured)
    bool opensWindow = true;             // run shows a window that is pictured and closed
    QString press;                       // the button pressed after the picture (empty: Cancel)
    std::function<void(QWidget&)> fill;  // what the user types before pressing it
  };
  std::vector<Step> Steps();
  void RunStep();
  void Poll();
  void Capture(QWidget* window);
  void Fail(const QString& why);
  void Finish();
  win_Main* Window() const;
  void Trigger(const QString& actionName);

  App& m_app;
  QString m_folder;
  std::vector<Step> m_steps;
  size_t m_index = 0;
  bool m_waitingForWindow = false;
  bool m_captured = false;
  bool m_failed = false;
  int m_failures = 0;
  int m_polls = 0;
  QStringList m_manifest;
  QStringList m_wizardPages;
  QPointer<QWidget> m_pending;
  QPointer<QObject> m_lastPage;
};
