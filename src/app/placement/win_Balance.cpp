/*
 * Shows a chart of how a field's values are spread, with a field chooser, a count of broken rules
 * and a way to save the chart. Refresh is the one path for new numbers: it calls the builder with
 * the chosen field, hands the result to the chart widget, and then updates the title and the rule
 * count. ScheduleRefresh defers that work to the event loop and merges repeated requests. The
 * chart widget owns the current data, and SaveChart writes from that same data.
 */
#include "win_Balance.h"

#include "UserServices.h"
#include "qvlBalanceChart.h"
#include "zelk_AppServices.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

cc_BalanceChart::cc_BalanceChart(QWidget* parent) : QWidget(parent) {
  // Tells Qt not to clear the background before painting. In return paintEvent has to cover the
  // whole exposed area itself, which its white fill does.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void cc_BalanceChart::SetData(qvlReports::BalanceData data) {
  m_data = std::move(data);
  const int height = heightForWidth(width());
  // The minimum height makes the surrounding scroll area scroll when the chart is taller than the
  // view. It is set only on a change, to spare a needless new layout, while the repaint below
  // always happens because the numbers can differ at the same height.
  if (height != minimumHeight()) setMinimumHeight(height);
  update();
}

// Widths under 200 are measured as 200, so a widget that has not been laid out yet still gets a
// usable height.
int cc_BalanceChart::heightForWidth(int width) const {
  return qvlReports::BalanceChart(m_data).SizeFor(std::max(width, 200)).height();
}

QSize cc_BalanceChart::sizeHint() const { return {720, heightForWidth(720)}; }

void cc_BalanceChart::paintEvent(QPaintEvent* event) {
  QPainter g(this);
  g.fillRect(event->rect(), Qt::white);
  g.setRenderHint(QPainter::Antialiasing);
  qvlReports::BalanceChart(m_data).Paint(g, width(), event->rect());
}

win_Balance::win_Balance(Builder build, const QStringList& fields, const QStringList& shownNames, const QString& field,
                         QWidget* parent)
    : QWidget(parent, Qt::Window), m_build(std::move(build)) {
  setWindowTitle(QStringLiteral("Balance"));
  setObjectName(QStringLiteral("win_Balance"));
  resize(760, 560);
  auto* column = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Student Field:"), this));
  pm_Field = new QComboBox(this);
  pm_Field->setObjectName(QStringLiteral("pm_Field"));
  // The row's data is the field name, whatever text is shown. If shownNames is shorter than
  // fields, the remaining rows show the field name itself.
  for (qsizetype i = 0; i < fields.size(); ++i) pm_Field->addItem(shownNames.value(i, fields[i]), fields[i]);
  top->addWidget(pm_Field);
  top->addStretch(1);
  l_BrokenRules = new QLabel(this);
  l_BrokenRules->setObjectName(QStringLiteral("l_BrokenRules"));
  l_BrokenRules->hide();
  top->addWidget(l_BrokenRules);
  column->addLayout(top);
  m_chart = new cc_BalanceChart;
  m_scroll = new QScrollArea(this);
  m_scroll->setWidgetResizable(true);
  // The scroll area takes ownership of the chart, which is why it was created without a parent.
  m_scroll->setWidget(m_chart);
  column->addWidget(m_scroll, 1);
  auto* buttons = new QHBoxLayout;
  b_Save = new QPushButton(QStringLiteral("Save..."), this);
  b_Save->setObjectName(QStringLiteral("b_Save"));
  b_Save->setShortcut(QKeySequence::Save);
  b_Close = new QPushButton(QStringLiteral("Close"), this);
  b_Close->setObjectName(QStringLiteral("b_Close"));
  buttons->addWidget(b_Save);
  buttons->addStretch(1);
  buttons->addWidget(b_Close);
  column->addLayout(buttons);

  // Set before the signal is connected, so that choosing the first field does not refresh; the
  // call at the end of the constructor does it once.
  SetField(field);
  connect(pm_Field, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  connect(b_Save, &QPushButton::clicked, this, [this] { SaveChart(); });
  connect(b_Close, &QPushButton::clicked, this, &QWidget::close);
  Refresh();
}

QString win_Balance::Field() const { return pm_Field->currentData().toString(); }

void win_Balance::SetField(const QString& field) {
  // MatchFixedString compares the whole text without regard to case. A field that is not offered
  // falls back to the first row, and with no rows the index stays -1 and Field is empty.
  int index = pm_Field->findData(field, Qt::UserRole, Qt::MatchFixedString);
  if (index < 0 && pm_Field->count() > 0) index = 0;
  pm_Field->setCurrentIndex(index);
}

// Of three calls in a row, the first sets the flag and starts the timer, and the other two return
// at once.
void win_Balance::ScheduleRefresh() {
  if (m_refreshPending) return;
  m_refreshPending = true;
  QTimer::singleShot(0, this, [this] {
    // A direct Refresh in the meantime has already cleared the flag, and then there is nothing
    // left to do.
    if (m_refreshPending) Refresh();
  });
}

void win_Balance::Refresh() {
  // Cleared before the builder runs, so a change reported during the build schedules another
  // refresh and is not lost.
  m_refreshPending = false;
  ++m_refreshes;
  m_chart->SetData(m_build ? m_build(Field()) : qvlReports::BalanceData{});
  const QString page = m_chart->Data().pageName;
  setWindowTitle(page.isEmpty() ? QStringLiteral("Balance") : QStringLiteral("Balance: ") + page);
  ShowBrokenRules();
}

void win_Balance::SetBrokenRulesCounter(std::function<int()> count) {
  m_brokenRules = std::move(count);
  Refresh();
}

void win_Balance::ShowBrokenRules() {
  if (!m_brokenRules) {
    l_BrokenRules->hide();
    return;
  }
  // A count of 0 is still shown, in the normal colour; red is used from 1 upwards. Only a missing
  // counter hides the label.
  const int n = m_brokenRules();
  l_BrokenRules->setText(n == 1 ? QStringLiteral("1 broken placement rule on this page")
                                : QStringLiteral("%1 broken placement rules on this page").arg(n));
  l_BrokenRules->setStyleSheet(n > 0 ? QStringLiteral("color: #c00000;") : QString());
  l_BrokenRules->show();
}

bool win_Balance::SaveChart() {
  zelk_AppServices::FileRequest request;
  request.save = true;
  request.title = QStringLiteral("Save Balance");
  QString name = QStringLiteral("Balance_%1.png").arg(Data().field);
  // Spaces become underscores, so a field called "Home Room" suggests Balance_Home_Room.png.
  name.replace(QLatin1Char(' '), QLatin1Char('_'));
  request.suggestedName = name;
  request.filter = QStringLiteral("PNG Image (*.png);;PDF Document (*.pdf)");
  request.defaultSuffix = QStringLiteral("png");
  const QString path = zelk_AppServices::ChooseFile(request, this);
  if (path.isEmpty()) return false;
  // The image is as wide as the chart on screen but at least 600: a chart 420 wide is saved at
  // 600, one 900 wide at 900.
  const auto written = qvlReports::SaveBalanceChart(path, Data(), std::max(600, m_chart->width()));
  if (!written.ok) ShowMessage(written.message);
  return written.ok;
}
