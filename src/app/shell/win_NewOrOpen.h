#pragma once
// The chooser shown when the program starts without a document: a new
// document, an existing one, or the sample data. It stays open until a
// document window appears, so a cancelled open dialog leaves the choice.
// It carries the application's menus, so preferences, help and quitting
// are there before any document is.

#include <QDialog>

#include <functional>

class QButtonGroup;
class QMenuBar;
class QPushButton;

class win_NewOrOpen : public QDialog {
  Q_OBJECT

 public:
  enum eChoice { kNewDocument = 0, kOpenDocument = 1, kSampleData = 2 };

  explicit win_NewOrOpen(QWidget* parent = nullptr);

  // What each choice does; a choice without an action is shown disabled.
  void SetAction(eChoice choice, std::function<void()> action);
  void SetChoice(eChoice choice);
  int Choice() const;
  bool ChoiceEnabled(eChoice choice) const;
  void Continue();
  // The window's menu bar, empty until the application fills it with the
  // menus that need no document.
  QMenuBar* MenuBar() const { return m_menuBar; }

 Q_SIGNALS:
  void cancelled();

 protected:
  void reject() override;

 private:
  QMenuBar* m_menuBar;
  QButtonGroup* rb_Choice;
  QPushButton* b_Continue;
  QPushButton* b_Cancel;
  std::function<void()> m_actions[3];
};
