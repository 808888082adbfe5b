/*
 * Runs a list box through one loading cycle and gives access to its rows by number. The first
 * showing, or an earlier HandleOpen, fetches the owner's label and raises Open, on which the owner
 * can start a retrieval with StatusHandler as its callback. The states that come back show or hide
 * the label, pass the results to the subclass's ProcessLoadedData, and end in either
 * LoadingCompletedSuccessfully or LoadingFailed.
 */
#include "zelk_PS_LoadingListbox_Core.h"

#include "TextUtil.h"
#include "UserServices.h"

namespace zelk_PS::DesktopControls {

namespace {
// Qt::UserRole is the first role Qt leaves to applications, so tags stored from here on do not
// disturb the displayed text.
constexpr int kTagRole = Qt::UserRole;
}

LoadingListbox_Core::LoadingListbox_Core(QWidget* parent) : QTreeWidget(parent) { setRootIsDecorated(false); }

LoadingListbox_Core::~LoadingListbox_Core() = default;

void LoadingListbox_Core::HandleOpen() {
  if (pOpened) return;
  // Set before the owner is called, so that a show event or HandleOpen arriving during those calls
  // does not raise Open a second time.
  pOpened = true;
  // Must come before Open: a retrieval started from that signal may report kStarted at once, and
  // the label has to be known by then.
  pLoadingLabel = ProvideLoadingLabel ? ProvideLoadingLabel() : nullptr;
  Q_EMIT Open();
}

void LoadingListbox_Core::showEvent(QShowEvent* event) {
  HandleOpen();
  QTreeWidget::showEvent(event);
}

Connection::AsyncRetrievalStatusDelegate LoadingListbox_Core::StatusHandler() {
  // A QPointer turns null when the widget is destroyed, so a callback that outlives the list finds
  // nothing to call. The callback touches widgets and therefore has to run on the GUI thread.
  QPointer<LoadingListbox_Core> self(this);
  return [self](Connection::eAsyncRetrievalState state, qint32 progress,
                const std::shared_ptr<AsyncRetrievalResultsInterface>& results, const QString& errorIdentifier,
                const QString& userMessage) {
    if (self) self->HandleAsyncRetrieval(state, progress, results, errorIdentifier, userMessage);
  };
}

void LoadingListbox_Core::HandleAsyncRetrieval(Connection::eAsyncRetrievalState state, qint32 /*progressPercentage*/,
                                               const std::shared_ptr<AsyncRetrievalResultsInterface>& results,
                                               const QString& /*errorIdentifier*/, const QString& userMessage) {
  switch (state) {
    case Connection::kStarted:
      SetLoadingLabelVisibility(true);
      // repaint draws at once instead of waiting for the event loop, so the label appears even if
      // this thread is busy next.
      if (pLoadingLabel) pLoadingLabel->repaint();
      break;
    case Connection::kProgress: break;
    case Connection::kFailed:
      SetLoadingLabelVisibility(false);
      // With no prefix and the user message "No access", the text is "Loading Failed.", an empty
      // line, then "No access"; a blank message leaves the first part alone.
      ShowMessage(Text::IsBlank(userMessage) ? LoadingFailedMessage()
                                             : LoadingFailedMessage() + QStringLiteral("\n\n") + userMessage);
      Q_EMIT LoadingFailed();
      break;
    case Connection::kFinishedSuccessfully: {
      // Rows are built while the label is still showing. A false answer means the results were not
      // of the expected kind, and the owner is then told of a failure although the retrieval
      // itself succeeded.
      const bool processed = ProcessLoadedData(results, userMessage);
      SetLoadingLabelVisibility(false);
      if (processed) {
        Q_EMIT LoadingCompletedSuccessfully();
      } else {
        ShowMessage(QStringLiteral("Internal error (LLC.HAR.PLDUI)"));
        Q_EMIT LoadingFailed();
      }
      break;
    }
  }
}

QString LoadingListbox_Core::LoadingFailedMessage() const {
  const QString prefix =
      ProvideLoadingFailedMessagePrefix ? Text::Trim(ProvideLoadingFailedMessagePrefix()) : QString();
  // An owner that supplies no prefix function and one that answers only blanks both end up here
  // with the default text.
  return prefix.isEmpty() ? QStringLiteral("Loading Failed.") : prefix;
}

void LoadingListbox_Core::SetLoadingLabelVisibility(bool visible) {
  // The label is held by a QPointer, so one that was never provided or has since been deleted is
  // skipped.
  if (pLoadingLabel) pLoadingLabel->setVisible(visible);
}

bool LoadingListbox_Core::ProcessLoadedData(const std::shared_ptr<AsyncRetrievalResultsInterface>&, const QString&) {
  return false;
}

QTreeWidgetItem* LoadingListbox_Core::MakeRow(const QStringList& cells, bool folder) const {
  // The item has no parent yet; it belongs to the caller until the tree takes it over on
  // insertion.
  auto* item = new QTreeWidgetItem(cells);
  // Shows the expander even while the folder has no children, so they can be added later.
  if (folder) item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  return item;
}

QTreeWidgetItem* LoadingListbox_Core::AddRow(const QStringList& cells) {
  QTreeWidgetItem* item = MakeRow(cells, false);
  addTopLevelItem(item);
  return item;
}

QTreeWidgetItem* LoadingListbox_Core::AddFolder(const QStringList& cells) {
  // The constructor turns root decoration off, which would hide the expanders of top-level rows.
  // Once a folder is added it stays on.
  setRootIsDecorated(true);
  QTreeWidgetItem* item = MakeRow(cells, true);
  addTopLevelItem(item);
  return item;
}

QTreeWidgetItem* LoadingListbox_Core::InsertRow(int row, const QStringList& cells) {
  QTreeWidgetItem* item = MakeRow(cells, false);
  insertTopLevelItem(row, item);
  return item;
}

QTreeWidgetItem* LoadingListbox_Core::InsertFolder(int row, const QStringList& cells) {
  setRootIsDecorated(true);
  QTreeWidgetItem* item = MakeRow(cells, true);
  insertTopLevelItem(row, item);
  return item;
}

QString LoadingListbox_Core::Cell(int row, int column) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  // topLevelItem gives null for a row outside the list, so reading such a row yields empty text
  // and, in the setters, writing does nothing.
  return item ? item->text(column) : QString();
}

void LoadingListbox_Core::SetCell(int row, int column, const QString& text) {
  if (QTreeWidgetItem* item = topLevelItem(row)) item->setText(column, text);
}

QVariant LoadingListbox_Core::CellTag(int row, int column) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  // Column 0's tag role holds the row tag; cell tags sit one role further.
  return item ? item->data(column, kTagRole + 1) : QVariant();
}

void LoadingListbox_Core::SetCellTag(int row, int column, const QVariant& tag) {
  if (QTreeWidgetItem* item = topLevelItem(row)) item->setData(column, kTagRole + 1, tag);
}

QVariant LoadingListbox_Core::RowTag(int row) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item ? item->data(0, kTagRole) : QVariant();
}

void LoadingListbox_Core::SetRowTag(int row, const QVariant& tag) {
  if (QTreeWidgetItem* item = topLevelItem(row)) item->setData(0, kTagRole, tag);
}

}  // namespace zelk_PS::DesktopControls
