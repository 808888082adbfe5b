#pragma once
// The options of "Even Out Sections...": the sections students may move
// between (all checked at first), the balancing fields (checked, in list
// order, the first weighing most) and house and team matching, with the
// explanation of what cannot work beneath. It only collects the choice;
// qvlEvenOutSections runs it.

#include "Dictionary.h"
#include "zelk_DialogWindow.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class qvlSectionObject;
struct qvlEvenOutOptions;

class win_EvenOutSections : public zelk_DialogWindow {
  Q_OBJECT

 public:
  using SectionPtr = std::shared_ptr<qvlSectionObject>;
  using Explainer = std::function<QStringList(const qvlEvenOutOptions&)>;

  explicit win_EvenOutSections(QWidget* parent = nullptr);
  void Setup(const QStringList& fields, const TextDictionary& aliases, const std::vector<SectionPtr>& sections);
  void SetExplainer(Explainer explainer);
  void RefreshExplanation();
  qvlEvenOutOptions Options() const;
  void b_Proceed_Action();

  static std::optional<qvlEvenOutOptions> Ask(const QStringList& fields, const TextDictionary& aliases,
                                              const std::vector<SectionPtr>& sections, Explainer explainer,
                                              QWidget* parent = nullptr);
  using Responder = std::function<bool(win_EvenOutSections&)>;
  static Responder SetResponder(Responder responder) {
    return zelk_DialogResponder<win_EvenOutSections>::Set(std::move(responder));
  }

  QListWidget* lb_Fields;
  QCheckBox* cb_MatchHouse;
  QCheckBox* cb_MatchTeam;
  QTreeWidget* lb_Sections;
  QLabel* lb_Explanation;
  QPushButton* b_Proceed;
  QPushButton* b_Cancel;

 private:
  std::vector<SectionPtr> m_sections;
  Explainer m_explainer;
};
