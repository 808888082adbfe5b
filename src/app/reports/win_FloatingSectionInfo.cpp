/*
 * Shows one section's identity, field value counts and student list in a small tool window.
 * SetInfoFromSection gets its texts and lines from qvlReports and compares them with what was last
 * shown, so a repeated refresh does not rebuild the panes. SetMode decides which panes are
 * visible, and AdjustForNewMode then divides the splitter by the share remembered for that
 * direction. User actions leave through the std::function callbacks, each of which may be empty.
 * The constructor registers the window so that Current() can find it.
 */
#include "win_FloatingSectionInfo.h"

#include "qvlGlobals.h"
#include "qvlSectionInfo.h"
#include "qvlSectionObject.h"
#include "win_TextReport.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QAbstractListModel>
#include <QListView>
#include <QToolButton>
#include <QVBoxLayout>

// The rows of the student list.
class cc_StudentLines : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;
  // False when the lines are the ones shown already.
  bool SetLines(std::vector<qvlReports::StudentLine> lines) {
    // The sizes must be compared first: std::equal is given only the start of m_lines and would
    // read past its end if the new list were longer.
    const bool same = lines.size() == m_lines.size() &&
                      std::equal(lines.begin(), lines.end(), m_lines.begin(),
                                 [](const auto& a, const auto& b) { return a.color == b.color && a.text == b.text; });
    // Leaving here avoids a model reset, which would make the view drop its scroll position and
    // lay out its rows again.
    if (same) return false;
    // The swap has to happen between the two reset calls, so that the view never reads rows by a
    // count that no longer holds.
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
    return true;
  }
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    // The list is flat: the invisible root has all the rows, and a row itself has no children.
    return parent.isValid() ? 0 : int(m_lines.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // A stale or foreign index gets an empty value instead of a read past the end of the vector.
    if (!index.isValid() || size_t(index.row()) >= m_lines.size()) return {};
    const auto& line = m_lines[size_t(index.row())];
    if (role == Qt::DisplayRole) return line.text;
    if (role == Qt::ForegroundRole) return QColor(line.color);
    return {};
  }

 private:
  std::vector<qvlReports::StudentLine> m_lines;
};

namespace {

// The one place where the open window is remembered. QPointer turns null by itself when the widget
// is destroyed, so callers never get a dangling pointer.
QPointer<win_FloatingSectionInfo>& CurrentWindow() {
  static QPointer<win_FloatingSectionInfo> window;
  return window;
}

}  // namespace

win_FloatingSectionInfo::win_FloatingSectionInfo(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setWindowTitle(QStringLiteral("Section Info"));
  setObjectName(QStringLiteral("win_FloatingSectionInfo"));
  resize(320, 420);
  // The window constructed last becomes the current one.
  CurrentWindow() = this;

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 6, 6, 6);
  column->setSpacing(4);
  auto* top = new QHBoxLayout;
  auto* labels = new QVBoxLayout;
  // Both labels show the school's values as they are, never as markup.
  l_CourseAndSection = new QLabel(QStringLiteral("-"), this);
  l_CourseAndSection->setTextFormat(Qt::PlainText);
  l_CourseAndSection->setObjectName(QStringLiteral("l_CourseAndSection"));
  QFont bold = l_CourseAndSection->font();
  bold.setBold(true);
  l_CourseAndSection->setFont(bold);
  l_CourseName = new QLabel(QStringLiteral("-"), this);
  l_CourseName->setTextFormat(Qt::PlainText);
  l_CourseName->setObjectName(QStringLiteral("l_CourseName"));
  labels->addWidget(l_CourseAndSection);
  labels->addWidget(l_CourseName);
  top->addLayout(labels, 1);

  const auto smallButton = [this](const char* name, const QString& text, const QString& tip) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromUtf8(name));
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
  };
  b_Settings =
      smallButton("b_Settings", QStringLiteral("Fields..."), QStringLiteral("Choose the student fields counted"));
  b_ViewPopup = smallButton("b_ViewPopup", QStringLiteral("View"), QStringLiteral("What the window shows"));
  b_ExportPrint = smallButton("b_ExportPrint", QStringLiteral("Report..."),
                              QStringLiteral("Show this as a report to copy, save or print"));
  m_modeMenu = new QMenu(b_ViewPopup);
  // An action group is exclusive by default, so the menu marks one mode at a time.
  auto* modes = new QActionGroup(m_modeMenu);
  const QStringList names = qvlReports::SectionInfoModeNames();
  for (qsizetype i = 0; i < names.size(); ++i) {
    QAction* a = m_modeMenu->addAction(names[i]);
    a->setCheckable(true);
    // The index is the mode number that SetMode looks for when it marks the menu; the click
    // handler below goes by the action's text instead.
    a->setData(qint64(i));
    modes->addAction(a);
  }
  b_ViewPopup->setMenu(m_modeMenu);
  b_ViewPopup->setPopupMode(QToolButton::InstantPopup);
  top->addWidget(b_Settings, 0, Qt::AlignTop);
  top->addWidget(b_ViewPopup, 0, Qt::AlignTop);
  top->addWidget(b_ExportPrint, 0, Qt::AlignTop);
  column->addLayout(top);

  WindowSplitter = new QSplitter(Qt::Horizontal, this);
  WindowSplitter->setObjectName(QStringLiteral("WindowSplitter"));
  // A drag cannot squeeze a pane down to nothing; a pane disappears only through the mode.
  WindowSplitter->setChildrenCollapsible(false);
  ta_Stats = new QPlainTextEdit(WindowSplitter);
  ta_Stats->setObjectName(QStringLiteral("ta_Stats"));
  ta_Stats->setReadOnly(true);
  ta_Stats->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_studentLines = new cc_StudentLines(this);
  ta_Students = new QListView(WindowSplitter);
  ta_Students->setObjectName(QStringLiteral("ta_Students"));
  ta_Students->setModel(m_studentLines);
  // All rows are one text line high, so the view need not measure each of them in a long list.
  ta_Students->setUniformItemSizes(true);
  ta_Students->setSelectionMode(QAbstractItemView::NoSelection);
  ta_Students->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ta_Students->setFocusPolicy(Qt::NoFocus);
  // The order matters: AdjustForNewMode and SplitterMoved both take the first size as that of the
  // stats pane.
  WindowSplitter->addWidget(ta_Stats);
  WindowSplitter->addWidget(ta_Students);
  column->addWidget(WindowSplitter, 1);

  // Only a choice in the menu reaches onModeChosen; a direct call of SetMode does not. The
  // callback comes second, so it receives the mode as SetMode has stored it.
  connect(m_modeMenu, &QMenu::triggered, this, [this](QAction* a) {
    SetMode(qvlReports::GetModeFromName(a->text()));
    if (onModeChosen) onModeChosen(pMode);
  });
  // The source is held in a QPointer, so the callback receives null once that document window is
  // gone.
  connect(b_Settings, &QToolButton::clicked, this, [this] {
    if (onSettings) onSettings(m_source);
  });
  connect(b_ExportPrint, &QToolButton::clicked, this, &win_FloatingSectionInfo::ShowReport);
  connect(WindowSplitter, &QSplitter::splitterMoved, this, &win_FloatingSectionInfo::SplitterMoved);
  // These two come last because they use the labels, both panes, the menu and the splitter made
  // above.
  ClearAllFields();
  SetMode(0);
}

win_FloatingSectionInfo::~win_FloatingSectionInfo() {
  // The check leaves the registration alone when a newer window has taken it over.
  if (CurrentWindow() == this) CurrentWindow() = nullptr;
}

win_FloatingSectionInfo* win_FloatingSectionInfo::Current() { return CurrentWindow(); }

// The remembered texts are emptied with the widgets. If m_shownStats kept its value, a following
// section with the same stats would be taken as already shown and the pane would stay blank.
void win_FloatingSectionInfo::ClearAllFields() {
  l_CourseAndSection->setText(QStringLiteral("-"));
  l_CourseName->setText(QStringLiteral("-"));
  ta_Stats->clear();
  m_studentLines->SetLines({});
  m_shownStats.clear();
  m_studentsText.clear();
}

void win_FloatingSectionInfo::SetInfoFromSection(const std::shared_ptr<qvlSectionObject>& section,
                                                 const QString& fields, bool nextYear, bool hidingSectionDetails,
                                                 const std::shared_ptr<TextDictionary>& aliases) {
  // The student list has the look of the box it lists.
  QPalette palette = ta_Students->palette();
  // The colour is read at every call, also when there is no section, so a changed section colour
  // arrives with the next update.
  palette.setColor(QPalette::Base, QColor(qvlGlobals::pObjectColorSection));
  ta_Students->setPalette(palette);
  if (!section) {
    ClearAllFields();
    return;
  }
  const auto identity = qvlReports::GetSectionIdentity(section.get(), hidingSectionDetails);
  l_CourseAndSection->setText(identity.courseAndSection);
  l_CourseName->setText(identity.courseName);
  const QString stats = qvlReports::BuildStats(section.get(), fields, nextYear, aliases.get());
  // Setting equal text again would throw away the user's scroll position and selection.
  if (stats != m_shownStats) {
    ta_Stats->setPlainText(stats);
    m_shownStats = stats;
  }
  ShowStudents(section);
}

void win_FloatingSectionInfo::ShowStudents(const std::shared_ptr<qvlSectionObject>& section) {
  auto lines = qvlReports::BuildStudentList(section.get());
  // The text is made before the lines are moved into the model, since the vector must not be
  // relied on after the move. It is stored only when the model took new lines, so both always
  // describe the same list.
  const QString text = qvlReports::StudentListText(lines);
  if (m_studentLines->SetLines(std::move(lines))) m_studentsText = text;
}

// Reads both panes' content whatever the mode, so a pane that is hidden at the moment is still in
// the report.
QString win_FloatingSectionInfo::ReportText() const {
  return qvlReports::BuildSectionInfoReport({l_CourseAndSection->text(), l_CourseName->text()}, ta_Stats->toPlainText(),
                                            m_studentsText);
}

void win_FloatingSectionInfo::ShowReport() { ShowTextReport(this, qvlReports::SectionInfoReportTitle(), ReportText()); }

void win_FloatingSectionInfo::SetMode(qint64 mode) {
  // Values outside the four modes fall back to 0, for example one read from damaged preferences: 7
  // and -1 both become 0.
  if (mode < 0 || mode > 3) mode = 0;
  pMode = mode;
  for (QAction* a : m_modeMenu->actions()) a->setChecked(a->data().toLongLong() == mode);
  AdjustForNewMode();
}

void win_FloatingSectionInfo::AdjustForNewMode() {
  // While this flag is set, SplitterMoved ignores changes, so that rearranging the panes cannot
  // overwrite the share the user chose.
  pAdjustingForNewMode = true;
  ta_Stats->setVisible(pMode != qvlReports::kShowStudents);
  ta_Students->setVisible(pMode != qvlReports::kShowStats);
  if (pMode == qvlReports::kShowStatsAndStudentsHorizontally || pMode == qvlReports::kShowStatsAndStudentsVertically) {
    const bool sideBySide = pMode == qvlReports::kShowStatsAndStudentsHorizontally;
    WindowSplitter->setOrientation(sideBySide ? Qt::Horizontal : Qt::Vertical);
    const int total = sideBySide ? WindowSplitter->width() : WindowSplitter->height();
    const double relative = sideBySide ? pSplitterEWRelativePosition : pSplitterNSRelativePosition;
    // The upper bound is kept at 1 or more because std::clamp needs a low bound that does not
    // exceed the high one. A share of 0.5 of 301 pixels gives 150 and 151; a splitter with no size
    // yet gives 1 and 1.
    const int first = std::clamp(int(relative * total), 1, std::max(1, total - 1));
    WindowSplitter->setSizes({first, std::max(1, total - first)});
  }
  pAdjustingForNewMode = false;
}

void win_FloatingSectionInfo::SplitterMoved() {
  if (pAdjustingForNewMode) return;
  const QList<int> sizes = WindowSplitter->sizes();
  // Without two panes and a positive total there is no share to work out, and the division below
  // would be by zero.
  if (sizes.size() != 2 || sizes[0] + sizes[1] <= 0) return;
  // Kept as a share and not in pixels, so it survives a resize: panes of 90 and 210 give 0.3.
  const double relative = double(sizes[0]) / double(sizes[0] + sizes[1]);
  if (WindowSplitter->orientation() == Qt::Horizontal)
    pSplitterEWRelativePosition = relative;
  else
    pSplitterNSRelativePosition = relative;
}

void win_FloatingSectionInfo::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // Moves made before the window is shown are not reported, so placing it in code does not count
  // as the user moving it.
  if (onGeometryChanged && isVisible()) onGeometryChanged(geometry());
}

void win_FloatingSectionInfo::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (onGeometryChanged && isVisible()) onGeometryChanged(geometry());
}

void win_FloatingSectionInfo::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // The base class handles the event first; onClosed is told only when the close was really
  // accepted.
  if (event->isAccepted() && onClosed) onClosed();
}
