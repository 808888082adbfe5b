#pragma once
// The previews of the export: every record as a row of a table, the count
// line and the line ending. The rows come from qvlExport::RecordBuilder and
// the file texts are made from the same rows. Sections and CC files in
// win_ExportPreview (two tabs), ScheduleCC in win_ExportPreviewScheduleSide.

#include "qvlExportRecords.h"
#include "zelk_DialogWindow.h"

class QComboBox;
class QLabel;
class QTableView;
class QTabWidget;
class ExportRowsModel;

class ExportPreviewWindow : public zelk_DialogWindow {
  Q_OBJECT

 public:
  // Empties the records and forgets the dependent sections written.
  void Clear();
  QString GetCCData() const;  // the CC or ScheduleCC file text
  bool WasContinue() const { return WasOK(); }
  qvlExport::LineEnding LineEnding() const;
  // The records, for adding many sections at once; call UpdateInfoDisplay after.
  qvlExport::RecordBuilder& Records() { return m_records; }
  // Refreshes the count line and the tables.
  virtual void UpdateInfoDisplay();

  // Shows the preview modally (or asks the responder); true for Continue.
  bool AskContinue();
  using Responder = std::function<bool(ExportPreviewWindow&)>;
  static Responder SetResponder(Responder responder) {
    return zelk_DialogResponder<ExportPreviewWindow>::Set(std::move(responder));
  }

  QLabel* l_ExportSelectionInfo;
  QComboBox* pop_LineEndings;
  QTableView* lb_CCRecords;

 protected:
  ExportPreviewWindow(const qvlCanvas& canvas, const qvlExport::TermDictionary& terms, bool scheduleSide,
                      QWidget* parent);
  // The count label, the given middle, the line-ending row and the buttons.
  void Build(QWidget* middle);
  QTableView* NewTable(ExportRowsModel* model, QWidget* parent);

  qvlExport::RecordBuilder m_records;
  ExportRowsModel* m_ccModel;
};

class win_ExportPreview : public ExportPreviewWindow {
  Q_OBJECT

 public:
  win_ExportPreview(const qvlCanvas& canvas, const qvlExport::TermDictionary& terms, QWidget* parent = nullptr);
  QString GetSectionsData() const;
  void UpdateInfoDisplay() override;

  QTabWidget* TabPanel1;
  QTableView* lb_SectionsRecords;

 private:
  ExportRowsModel* m_sectionsModel;
};

class win_ExportPreviewScheduleSide : public ExportPreviewWindow {
  Q_OBJECT

 public:
  win_ExportPreviewScheduleSide(const qvlCanvas& canvas, const qvlExport::TermDictionary& terms,
                                QWidget* parent = nullptr);
};
