#pragma once
// "Placement Rules": every rule of the document in a sortable, filterable
// list (qvlRuleListModel behind a proxy), with Delete, Edit Note..., Show,
// Import..., Export... and Friends From Field.... One window per document
// window, not modal; it follows every change of the document. The commands
// are qvlRuleCommands; this window only collects choices.

#include <QWidget>

#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class qvlCanvas;
class qvlRuleListModel;

class win_PlacementRules : public QWidget {
  Q_OBJECT

 public:
  // show: selects the given students on the canvas and scrolls to them (the
  // document window's part).
  using ShowStudents = std::function<void(const std::vector<qint64>& ids)>;
  win_PlacementRules(qvlCanvas& canvas, ShowStudents show, QWidget* parent = nullptr);

  // While busy answers true (a task owns the document), every button that
  // changes the rules beeps and does nothing.
  void SetBusyCheck(std::function<bool()> busy) { m_busy = std::move(busy); }

  // Reads the rules again now, or when the event loop is next free.
  void Refresh();
  void ScheduleRefresh();

  // The document positions (from 0) of the selected rows, in list order.
  std::vector<int> SelectedPositions() const;
  void SetFilter(const QString& text);
  // The buttons' actions.
  void DeleteSelected();
  void EditNote();
  void ShowSelected();
  void Import();
  void Export();
  void FriendsFromField();

  qvlRuleListModel* Model() const { return m_model; }
  QSortFilterProxyModel* Proxy() const { return m_proxy; }

  QLineEdit* ef_Filter;
  QTableView* lb_Rules;
  QPushButton* b_Delete;
  QPushButton* b_EditNote;
  QPushButton* b_Show;
  QPushButton* b_Import;
  QPushButton* b_Export;
  QPushButton* b_FriendsFromField;
  QPushButton* b_Close;

 private:
  void UpdateButtons();
  void Changed(bool changed);
  bool Busy() const;

  qvlCanvas& m_canvas;
  ShowStudents m_show;
  std::function<bool()> m_busy;
  qvlRuleListModel* m_model;
  QSortFilterProxyModel* m_proxy;
  bool m_refreshPending = false;
};
