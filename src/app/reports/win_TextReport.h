#pragma once
// The window that shows a finished plain-text report: the text, read-only,
// and "Done", "Copy All to Clipboard", "Save to File..." and "Print...".
// Used by the admin modification report, the section information report
// and the import's section errors.

#include "zelk_DialogWindow.h"

#include <QDateTime>

#include <functional>

class QPlainTextEdit;
class QPrinter;
class QPushButton;

class win_TextReport : public QDialog {
  Q_OBJECT

 public:
  explicit win_TextReport(QWidget* parent = nullptr);

  // Sets the title and the text, then shows the window modally (or lets the
  // responder stand in for the person).
  void SetupAndShow(const QString& title, const QString& text);
  // Sets the title and the text without showing.
  void SetReport(const QString& title, const QString& text);
  QString ReportText() const { return m_text; }

  // The buttons' actions.
  void CopyAllToClipboard();
  // Offers the proposed name in a save dialog and writes the text there;
  // a file that cannot be written is named in a message with the reason,
  // and any old file stays as it was. True when written.
  bool SaveToFile();
  // The print dialog, then the text on as many pages as it takes.
  bool Print();
  // The file name SaveToFile offers at the time when.
  QString ProposedFileName(const QDateTime& when) const;

  // The stand-in for the person that tests install: it sees the window with
  // its report set up, may press its buttons, and the window is not shown.
  using Responder = std::function<bool(win_TextReport&)>;
  static Responder SetResponder(Responder responder) {
    return zelk_DialogResponder<win_TextReport>::Set(std::move(responder));
  }
  // The print dialog's stand-in: it sets up the printer (a PDF file, the
  // copies, the page range) and answers false to cancel.
  using PrintResponder = std::function<bool(QPrinter&)>;
  static PrintResponder SetPrintResponder(PrintResponder responder);

  QPlainTextEdit* ta_ReportData;
  QPushButton* b_Done;
  QPushButton* b_CopyAllToClipboard;
  QPushButton* b_SaveToFile;
  QPushButton* b_Print;

 private:
  QString m_text;
};

// Shows text in a text report window titled title (modal).
void ShowTextReport(QWidget* parent, const QString& title, const QString& text);
