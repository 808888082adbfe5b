/*
 * Puts the choice of an update frequency in a reusable panel and wraps that panel in a modal
 * dialog. Ask builds the dialog on the stack, lets Setup fill the panel before it runs, and reads
 * the chosen tag back once OK was pressed. Frequencies is the one list behind the menu, and its
 * order matters because Setup falls back to row 0.
 */
#include "win_AskCheckForAppUpates.h"

#include "zelk_OK_Cancel_Container.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CheckForUpdatesContainer::CheckForUpdatesContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CheckForUpdatesContainer"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  pop_When = new QComboBox(this);
  pop_When->setObjectName(QStringLiteral("pop_When"));
  for (const QString& f : Frequencies()) pop_When->addItem(f, f);  // the tag is stored, the text shown
  layout->addWidget(pop_When);
  l_Prerelease = new QLabel(
      QStringLiteral("Pre-Release (development, alpha, beta) versions must check for application updates daily."),
      this);
  l_Prerelease->setWordWrap(true);
  // Hidden explicitly, so that showing the panel does not reveal it until Setup asks for it.
  l_Prerelease->hide();
  layout->addWidget(l_Prerelease);
}

const QStringList& CheckForUpdatesContainer::Frequencies() {
  static const QStringList frequencies{QStringLiteral("Daily"), QStringLiteral("Weekly"), QStringLiteral("Monthly"),
                                       QStringLiteral("Never")};
  return frequencies;
}

void CheckForUpdatesContainer::Setup(bool prerelease, const QString& current) {
  // MatchFixedString ignores letter case, so a stored "weekly" finds row 1. An unknown value gives
  // -1 and, like a pre-release build, ends at row 0, Daily.
  int row = pop_When->findData(current, Qt::UserRole, Qt::MatchFixedString);
  if (prerelease || row < 0) row = 0;
  pop_When->setCurrentIndex(row);
  pop_When->setEnabled(!prerelease);
  l_Prerelease->setVisible(prerelease);
}

QString CheckForUpdatesContainer::Frequency() const { return pop_When->currentData().toString(); }

win_AskCheckForAppUpates::win_AskCheckForAppUpates(const QString& displayName, QWidget* parent)
    : zelk_DialogWindow(parent) {
  setObjectName(QStringLiteral("win_AskCheckForAppUpates"));
  setWindowTitle(QStringLiteral("Check For Updates"));
  auto* layout = new QVBoxLayout(this);
  auto* question =
      new QLabel(QStringLiteral("How often should %1 check for application updates?").arg(displayName), this);
  question->setWordWrap(true);
  layout->addWidget(question);
  Container = new CheckForUpdatesContainer(this);
  layout->addWidget(Container);
  auto* buttons = new zelk_OK_Cancel_Container(this);
  // Without Cancel, closing the window is what leads to Ask's empty answer.
  buttons->b_Cancel->hide();
  buttons->SetDefaultButtonDefaultState(true);
  layout->addWidget(buttons);
  ConnectOKCancel(buttons);
}

QString win_AskCheckForAppUpates::Ask(const QString& displayName, bool prerelease, const QString& current) {
  win_AskCheckForAppUpates window(displayName);
  window.Container->Setup(prerelease, current);
  window.RunModalOrAnswer(zelk_DialogResponder<win_AskCheckForAppUpates>::AnswerFor(window),
                          [&window] { window.Process_OK_Button_Clicked(); });
  // Empty means that no choice was made, which differs from the answer "Never".
  if (!window.WasOK()) return {};
  // A pre-release build checks daily whatever a responder did to the control.
  return prerelease ? QStringLiteral("Daily") : window.Container->Frequency();
}
