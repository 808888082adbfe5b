#pragma once
// The floating section information window: the section under the pointer
// (or the one selected) with the counts of the chosen student fields'
// values and the list of its students, in one of four modes. The document
// canvas feeds it through its window (SetInfoFromSection); the application
// opens and closes it and keeps its place and mode in the preferences.

#include "Dictionary.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QListView;
class cc_StudentLines;
class QToolButton;
class qvlSectionObject;

class win_FloatingSectionInfo : public QWidget {
  Q_OBJECT

 public:
  explicit win_FloatingSectionInfo(QWidget* parent = nullptr);
  ~win_FloatingSectionInfo() override;

  // The open window, or null.
  static win_FloatingSectionInfo* Current();

  // Shows section (none clears the window) with the stats of fields.
  void SetInfoFromSection(const std::shared_ptr<qvlSectionObject>& section, const QString& fields, bool nextYear,
                          bool hidingSectionDetails, const std::shared_ptr<TextDictionary>& aliases);
  void ClearAllFields();
  // Sets the mode (0 to 3; anything else is 0), marks it in the mode menu
  // and rearranges the window.
  void SetMode(qint64 mode);
  qint64 Mode() const { return pMode; }
  // The report of what the window shows, in the text report window.
  void ShowReport();
  QString ReportText() const;
  // The student list as text, one line each.
  QString StudentsText() const { return m_studentsText; }

  // Who asked last: the document window the settings button serves.
  void SetSourceWindow(QWidget* window) { m_source = window; }
  QWidget* SourceWindow() const { return m_source; }

  // Told to the application: the settings button, a mode chosen in the
  // menu, the window moved or resized, the window closed.
  std::function<void(QWidget* source)> onSettings;
  std::function<void(qint64 mode)> onModeChosen;
  std::function<void(const QRect& geometry)> onGeometryChanged;
  std::function<void()> onClosed;

  QLabel* l_CourseAndSection;
  QLabel* l_CourseName;
  QPlainTextEdit* ta_Stats;
  // The students, one row each in its gender's colour on the box colour (a
  // list, so a long section costs only the rows on screen).
  QListView* ta_Students;
  // One splitter serves both arrangements: side by side (the east-west
  // splitter of mode 2) and one above the other (the north-south one of
  // mode 3); each keeps its own relative position.
  QSplitter* WindowSplitter;
  QToolButton* b_Settings;
  QToolButton* b_ViewPopup;
  QToolButton* b_ExportPrint;
  QMenu* m_modeMenu;

  double pSplitterEWRelativePosition = 0.5;
  double pSplitterNSRelativePosition = 0.5;

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void AdjustForNewMode();
  void SplitterMoved();
  void ShowStudents(const std::shared_ptr<qvlSectionObject>& section);

  qint64 pMode = 0;
  bool pAdjustingForNewMode = false;
  QPointer<QWidget> m_source;
  // What the window shows now, so an unchanged refresh touches no widget.
  QString m_shownStats;
  QString m_studentsText;
  cc_StudentLines* m_studentLines;
};
