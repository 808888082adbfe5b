#pragma once
// Pairs each original term (whose sections are read) with a new term (which
// the new sections carry) when no rule pairs them. The pairing itself is
// qvlTermMappings; this window only lets the user make it.

#include "qvlTermChoice.h"
#include "zelk_DialogWindow.h"

class QPushButton;
class QTreeWidget;

class win_TermMappings : public zelk_DialogWindow {
  Q_OBJECT
 public:
  explicit win_TermMappings(QWidget* parent = nullptr);

  static QString Explanation();

  void SetData(const QStringList& originalIDs, const QStringList& newIDs);
  // Shows the window modally (or asks the responder).
  void ShowModal();
  bool WasContinue() const { return pWasContinue; }
  bool IsOKToContinue() const { return pMappings.IsOKToContinue(); }
  std::optional<TextDictionary> GetMapping() const { return pMappings.GetMapping(); }

  void b_Map_Action();
  void b_Unmap_Action();
  void b_Continue_Action();
  void b_GoBack_Action();
  void UpdateMappingButtonsStatus();

  using Responder = std::function<bool(win_TermMappings&)>;
  static Responder SetResponder(Responder responder) {
    return zelk_DialogResponder<win_TermMappings>::Set(std::move(responder));
  }

  QTreeWidget* lb_New;
  QTreeWidget* lb_Mapping;
  QPushButton* b_Map;
  QPushButton* b_Unmap;
  QPushButton* b_Continue;
  QPushButton* b_GoBack;
  bool pWasContinue = false;

 private:
  void RefreshMappingRows();
  qvlTermMappings pMappings;
};
