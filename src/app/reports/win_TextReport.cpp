/*
 * Shows a finished report as read-only text and lets the user copy, save or print it. SetReport
 * stores the text in m_text, and all three actions work from that copy and not from the editor.
 * SetupAndShow either hands the window to a registered responder or runs it modally. Printing has
 * a responder of its own, shared by all report windows, which takes the place of the print dialog.
 */
#include "win_TextReport.h"

#include "UserServices.h"
#include "qvlReportFile.h"
#include "zelk_AppServices.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// A static inside a function is created at first use, so a responder can be set at any time
// without depending on the order in which globals are initialised.
win_TextReport::PrintResponder& CurrentPrintResponder() {
  static win_TextReport::PrintResponder responder;
  return responder;
}

}  // namespace

win_TextReport::win_TextReport(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Report"));
  resize(720, 560);
  auto* column = new QVBoxLayout(this);
  ta_ReportData = new QPlainTextEdit(this);
  ta_ReportData->setObjectName(QStringLiteral("ta_ReportData"));
  ta_ReportData->setReadOnly(true);
  ta_ReportData->setLineWrapMode(QPlainTextEdit::NoWrap);
  ta_ReportData->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Reports indent with tabs; four characters keep the levels readable.
  ta_ReportData->setTabStopDistance(4 * ta_ReportData->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
  column->addWidget(ta_ReportData, 1);

  auto* buttons = new QHBoxLayout;
  b_CopyAllToClipboard = new QPushButton(QStringLiteral("Copy All to Clipboard"), this);
  b_SaveToFile = new QPushButton(QStringLiteral("Save to File..."), this);
  b_Print = new QPushButton(QStringLiteral("Print..."), this);
  b_Done = new QPushButton(QStringLiteral("Done"), this);
  b_CopyAllToClipboard->setObjectName(QStringLiteral("b_CopyAllToClipboard"));
  b_SaveToFile->setObjectName(QStringLiteral("b_SaveToFile"));
  b_Print->setObjectName(QStringLiteral("b_Print"));
  b_Done->setObjectName(QStringLiteral("b_Done"));
  b_Done->setDefault(true);
  b_SaveToFile->setShortcut(QKeySequence::Save);
  b_Print->setShortcut(QKeySequence::Print);
  buttons->addWidget(b_CopyAllToClipboard);
  buttons->addWidget(b_SaveToFile);
  buttons->addWidget(b_Print);
  buttons->addStretch(1);
  buttons->addWidget(b_Done);
  column->addLayout(buttons);

  connect(b_Done, &QPushButton::clicked, this, &QDialog::accept);
  connect(b_CopyAllToClipboard, &QPushButton::clicked, this, &win_TextReport::CopyAllToClipboard);
  // The lambda drops the button's checked argument and the method's result; a failed write has
  // already been reported by SaveToFile.
  connect(b_SaveToFile, &QPushButton::clicked, this, [this] { SaveToFile(); });
  connect(b_Print, &QPushButton::clicked, this, [this] { Print(); });
}

void win_TextReport::SetReport(const QString& title, const QString& text) {
  // The title does more than label the window: it also goes into the proposed file name and the
  // print job's name, so it must be set before either is used.
  setWindowTitle(title);
  m_text = text;
  ta_ReportData->setPlainText(text);
}

void win_TextReport::SetupAndShow(const QString& title, const QString& text) {
  SetReport(title, text);
  // With a responder in place the window is never shown and no modal loop starts, so the call
  // returns as soon as the answer has run.
  if (const auto answer = zelk_DialogResponder<win_TextReport>::AnswerFor(*this)) {
    answer();
    return;
  }
  exec();
}

void win_TextReport::CopyAllToClipboard() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) {
    Beep();
    return;
  }
  clipboard->setText(m_text);
}

QString win_TextReport::ProposedFileName(const QDateTime& when) const {
  return qvlReports::ProposedReportFileName(windowTitle(), when);
}

bool win_TextReport::SaveToFile() {
  const QString proposed = ProposedFileName(QDateTime::currentDateTime());
  // An unusable proposed name ends the save before the file dialog opens.
  if (!qvlReports::IsUsableReportFileName(proposed)) return false;
  zelk_AppServices::FileRequest request;
  request.save = true;
  request.title = QStringLiteral("Save Report");
  request.suggestedName = proposed;
  request.filter = QStringLiteral("Text Files (*.txt)");
  request.defaultSuffix = QStringLiteral("txt");
  const QString path = zelk_AppServices::ChooseFile(request, this);
  // An empty path means that no file was chosen, so nothing is written and no message appears.
  if (path.isEmpty()) return false;
  const auto written = qvlReports::WriteReportFile(path, m_text);
  // Only a failed write is reported to the user; the caller sees the outcome in the result either
  // way.
  if (!written.ok) ShowMessage(written.message);
  return written.ok;
}

// Returns the responder that was set before, so a caller can put it back when done. It is moved
// out before the new one is stored, otherwise it would be lost.
win_TextReport::PrintResponder win_TextReport::SetPrintResponder(PrintResponder responder) {
  PrintResponder previous = std::move(CurrentPrintResponder());
  CurrentPrintResponder() = std::move(responder);
  return previous;
}

bool win_TextReport::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(windowTitle());
  bool accepted = false;
  // An empty responder counts as false, and the print dialog is shown instead. Either way the
  // printer object carries the chosen settings on to the checks below.
  if (const PrintResponder& responder = CurrentPrintResponder()) {
    accepted = responder(printer);
  } else {
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    accepted = dialog.exec() == QDialog::Accepted;
  }
  // A declined dialog returns false before anything is sent to the printer. The same goes for a
  // page range such as 5 to 3, or one starting at 0.
  if (!accepted) return false;
  // A range that ends before it starts prints nothing.
  if (printer.printRange() == QPrinter::PageRange && (printer.fromPage() < 1 || printer.toPage() < printer.fromPage()))
    return false;
  // A separate document is laid out for the paper, so printing leaves the editor untouched; it
  // takes over the editor's font to keep columns aligned.
  QTextDocument document;
  document.setDefaultFont(ta_ReportData->font());
  document.setPlainText(m_text);
  // QTextDocument::print lays the text out on the printer's pages, with the
  // copies and the page range the dialog chose.
  document.print(&printer);
  return true;
}

void ShowTextReport(QWidget* parent, const QString& title, const QString& text) {
  // The window lives on the stack: it is destroyed on return, which is after the user closes it or
  // the responder has answered.
  win_TextReport window(parent);
  window.SetupAndShow(title, text);
}
