#pragma once
// How a subsystem of the application gives the document window its menu
// commands. Each subsystem (placement, editing, reports, export, versions,
// import) has one object per document window, made with the window: it
// holds that subsystem's state for the window (the windows it keeps open,
// a run in progress) and lists its commands, each a menu item's name with
// its enabling rule and its handler. The window asks the rules while it is
// idle and has a canvas (a running task or a missing canvas disables whole
// menus first, in the shell), and runs a handler when its item is chosen.
// See docs/architecture.md, "The application folder".

#include <functional>
#include <memory>
#include <vector>

class qvlCanvas;
class win_Main;

// One menu command: the item's name in the menu table, whether it is offered
// now (always, when empty), and what choosing it does.
struct qvlWindowCommand {
  const char* name = nullptr;
  std::function<bool()> enabled;
  std::function<void()> run;
};

class qvlWindowCommands {
 public:
  explicit qvlWindowCommands(win_Main& window) : m_window(window) {}
  virtual ~qvlWindowCommands() = default;
  qvlWindowCommands(const qvlWindowCommands&) = delete;
  qvlWindowCommands& operator=(const qvlWindowCommands&) = delete;

  // This subsystem's commands; asked once, when the window is made.
  virtual std::vector<qvlWindowCommand> Commands() = 0;
  // Called once before the enabling rules are asked, so that a value several
  // rules share is worked out once.
  virtual void PrepareEnabling() {}
  // The document is about to be replaced (or the window to close): windows
  // showing the document's contents go.
  virtual void DocumentLeaving() {}
  // A document's canvas is in place in the window.
  virtual void DocumentInstalled(qvlCanvas& /*canvas*/) {}
  // Whether a run of this subsystem owns the window's document now.
  virtual bool IsBusy() const { return false; }

 protected:
  win_Main& Window() const { return m_window; }

 private:
  win_Main& m_window;
};

// Every subsystem's commands object for window, in the order the window
// registers them (the menu order itself is the menu table's).
std::vector<std::unique_ptr<qvlWindowCommands>> MakeSubsystemCommands(win_Main& window);
