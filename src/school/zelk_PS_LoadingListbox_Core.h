#pragma once
// A list box that fills itself from a background retrieval: it shows its
// owner's loading label while the retrieval runs, hands the result to its
// subclass to turn into rows, and tells the user and its owner when loading
// fails. The school, term and field lists of the import are its subclasses.

#include "zelk_PS_Connection.h"

#include <QPointer>
#include <QTreeWidget>

#include <functional>

namespace zelk_PS::DesktopControls {

class LoadingListbox_Core : public QTreeWidget {
  Q_OBJECT

 public:
  explicit LoadingListbox_Core(QWidget* parent = nullptr);
  ~LoadingListbox_Core() override;

  // What the owner answers when asked (events in the owner's direction that
  // return a value).
  std::function<QWidget*()> ProvideLoadingLabel;
  std::function<QString()> ProvideLoadingFailedMessagePrefix;

  // Asks the owner for the loading label, keeps it, then raises Open. Runs by
  // itself the first time the list is shown; an owner may call it earlier.
  void HandleOpen();

  void HandleAsyncRetrieval(Connection::eAsyncRetrievalState state, qint32 progressPercentage,
                            const std::shared_ptr<AsyncRetrievalResultsInterface>& results,
                            const QString& errorIdentifier, const QString& userMessage);
  // A status callback for a retrieval that fills this list; it does nothing
  // once the list is gone.
  Connection::AsyncRetrievalStatusDelegate StatusHandler();

  // The owner's trimmed prefix, or "Loading Failed.".
  QString LoadingFailedMessage() const;
  void SetLoadingLabelVisibility(bool visible);
  QWidget* LoadingLabel() const { return pLoadingLabel; }

  // Rows count from 0 among the top-level rows. A folder row can be expanded.
  QTreeWidgetItem* AddRow(const QStringList& cells);
  QTreeWidgetItem* AddFolder(const QStringList& cells);
  QTreeWidgetItem* InsertRow(int row, const QStringList& cells);
  QTreeWidgetItem* InsertFolder(int row, const QStringList& cells);
  QString Cell(int row, int column) const;
  void SetCell(int row, int column, const QString& text);
  QVariant CellTag(int row, int column) const;
  void SetCellTag(int row, int column, const QVariant& tag);
  QVariant RowTag(int row) const;
  void SetRowTag(int row, const QVariant& tag);

 Q_SIGNALS:
  void Open();
  void LoadingCompletedSuccessfully();
  void LoadingFailed();

 protected:
  // Turns the results into rows; true when they were of the expected kind.
  // The base list expects nothing and answers false.
  virtual bool ProcessLoadedData(const std::shared_ptr<AsyncRetrievalResultsInterface>& results,
                                 const QString& message);
  void showEvent(QShowEvent* event) override;

 private:
  QTreeWidgetItem* MakeRow(const QStringList& cells, bool folder) const;

  QPointer<QWidget> pLoadingLabel;
  bool pOpened = false;
};

}  // namespace zelk_PS::DesktopControls
