#pragma once
// A page of a wizard window. The window hands every page its Back, Continue
// and Cancel buttons; a page enables them through them and answers the
// window's calls in this order: Prepare (before it is shown), then
// RunPostShowActions (after), and RunFinalActions when the user presses
// Continue (false keeps the user on the page).

#include <QPointer>
#include <QString>
#include <QWidget>

#include <QAbstractButton>

class zelk_WizardContainer : public QWidget {
  Q_OBJECT
 public:
  explicit zelk_WizardContainer(QWidget* parent = nullptr);
  ~zelk_WizardContainer() override;

  // Checks that the window gave this page its buttons ("Button setup
  // problem." when it did not) and shows Back (enabled) and Continue. Pages that
  // override it call it first.
  virtual void Prepare(bool goingBack);
  virtual bool RunFinalActions() { return true; }
  virtual void RunPostShowActions(bool goingBack) { Q_UNUSED(goingBack); }
  void SetupNavButtons(QAbstractButton* back, QAbstractButton* forward, QAbstractButton* cancel);
  // What the window appends to its title while this page shows ("" for
  // none).
  virtual QString PageTitle() const { return QString(); }
  // True while the page is busy with work of its own (loading, testing a
  // connection) after which it enables Continue by itself.
  virtual bool IsWorking() const { return false; }
  // The window marks the page it shows; only that page may change the
  // shared buttons.
  void SetCurrentPage(bool current) { pIsCurrent = current; }
  bool IsCurrentPage() const { return pIsCurrent; }

 protected:
  bool HasNavButtons() const { return pBackButton && pForwardButton; }

  QPointer<QAbstractButton> pBackButton;
  QPointer<QAbstractButton> pForwardButton;
  QPointer<QAbstractButton> pCancelButton;

 private:
  bool pIsCurrent = false;
};
