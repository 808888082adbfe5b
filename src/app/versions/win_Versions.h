#pragma once
// The versions window (File > "Versions..."): the versions kept in the
// document, with the name, when and by whom each was saved and how many
// students it has in sections, and the buttons Save Current As Version,
// Restore, Compare With Current, Compare Two, Rename and Delete. Every
// command is src/versions' own; the window collects the choice and shows
// the result.

#include <QDialog>

#include <functional>

class QPushButton;
class QTableView;
class qvlDocument;
class qvlListModel;

class win_Versions : public QDialog {
  Q_OBJECT

 public:
  // changed runs after a command changed the document.
  win_Versions(qvlDocument& document, std::function<void()> changed, QWidget* parent = nullptr);

  // Asks for a name and saves the arrangement under it; true when saved.
  static bool AskAndSave(qvlDocument& document, QWidget* parent);

  // The list as shown, for tests: rows of name, saved, by, placed.
  int CountRows() const;
  QString CellText(int row, int column) const;
  // Selects rows (from 0) as a person would.
  void SelectRows(const std::vector<int>& rows);

  void SaveCurrent();
  void RestoreSelected();
  void CompareWithCurrent();
  void CompareTwo();
  void RenameSelected();
  void DeleteSelected();

  // Shows the window modally, or lets the responder look at it instead.
  void ShowModal();
  using Responder = std::function<void(win_Versions&)>;
  static Responder SetResponder(Responder responder);

  QTableView* lb_Versions;
  QPushButton* b_Save;
  QPushButton* b_Restore;
  QPushButton* b_CompareWithCurrent;
  QPushButton* b_CompareTwo;
  QPushButton* b_Rename;
  QPushButton* b_Delete;

 private:
  std::vector<int> SelectedRows() const;
  QString SelectedName() const;
  void Refresh();
  void UpdateButtons();
  void Changed();

  qvlDocument& m_document;
  std::function<void()> m_changed;
  qvlListModel* m_model;
};
