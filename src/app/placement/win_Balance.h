#pragma once
// The balance view of the current page: one stacked bar per section of the
// counts of the chosen field's values, against the section's maximum and
// the page-wide share of each value. It follows every change of the
// document: the owner calls ScheduleRefresh, and one refresh runs when the
// event loop is next free, however many changes came before it.

#include "qvlBalance.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

// The chart itself, sized to its width.
class cc_BalanceChart : public QWidget {
  Q_OBJECT
 public:
  explicit cc_BalanceChart(QWidget* parent = nullptr);
  void SetData(qvlReports::BalanceData data);
  const qvlReports::BalanceData& Data() const { return m_data; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  qvlReports::BalanceData m_data;
};

class win_Balance : public QWidget {
  Q_OBJECT

 public:
  // build gives the numbers of the current page for a field.
  using Builder = std::function<qvlReports::BalanceData(const QString& field)>;
  // fields: the names offered, with the text each is shown by.
  win_Balance(Builder build, const QStringList& fields, const QStringList& shownNames, const QString& field,
              QWidget* parent = nullptr);

  QString Field() const;
  void SetField(const QString& field);
  // A refresh when the event loop is next free (many calls, one refresh).
  void ScheduleRefresh();
  // Reads the numbers again and repaints now.
  void Refresh();
  // The save dialog, then a PNG or PDF of the chart; a failure says which
  // file and why. True when written.
  bool SaveChart();
  const qvlReports::BalanceData& Data() const { return m_chart->Data(); }
  cc_BalanceChart* Chart() const { return m_chart; }
  // How many refreshes ran (for tests of the coalescing).
  int RefreshCount() const { return m_refreshes; }

  // count gives the number of broken placement rules of the page shown,
  // read again with every refresh (beside the field).
  void SetBrokenRulesCounter(std::function<int()> count);

  QComboBox* pm_Field;
  QPushButton* b_Save;
  QPushButton* b_Close;
  QLabel* l_BrokenRules;

 private:
  void ShowBrokenRules();

  Builder m_build;
  std::function<int()> m_brokenRules;
  cc_BalanceChart* m_chart;
  QScrollArea* m_scroll;
  bool m_refreshPending = false;
  int m_refreshes = 0;
};
