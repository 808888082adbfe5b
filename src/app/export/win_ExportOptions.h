#pragma once
// "Export Options": the grade labels to export (all checked at first) and
// whether only the records of dependent-only sections are wanted. It only
// collects the choice.

#include "zelk_DialogWindow.h"

#include <QStringList>

#include <optional>

class QCheckBox;
class QTreeWidget;

class win_ExportOptions : public zelk_DialogWindow {
  Q_OBJECT

 public:
  explicit win_ExportOptions(QWidget* parent = nullptr);

  // One checked row per label, in the given order.
  void Setup(const QStringList& gradeLabels);
  QStringList GetChosenGrades() const;  // the checked labels, in list order
  bool WantsDependentSectionsOnly() const;
  bool WasContinue() const { return WasOK(); }

  struct Choice {
    QStringList grades;
    bool onlyDependent = false;
  };
  // Shows the dialog modally (or asks the responder); the choice when
  // closed with Continue.
  static std::optional<Choice> Ask(const QStringList& gradeLabels, QWidget* parent = nullptr);
  using Responder = std::function<bool(win_ExportOptions&)>;
  static Responder SetResponder(Responder responder) {
    return zelk_DialogResponder<win_ExportOptions>::Set(std::move(responder));
  }

  QTreeWidget* lb_Grades;
  QCheckBox* cb_OnlyDependent;
};
