/*
 * Lays out the small windows around the program's start and its About command with plain Qt
 * widgets. The About box and the splash show the same cc_AppInfo panel, filled from one
 * AppInfoText, while the credits open over the About box and block until they are closed. The
 * alpha warning is the one window with an answer: its buttons go to the OK and Cancel handlers of
 * its base class, and Ask turns the result into a bool.
 */
#include "win_About.h"

#include "cc_AppInfo.h"
#include "zelk_AppServices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

win_About::win_About(const AppInfoText& info, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About ") + info.displayName);
  auto* column = new QVBoxLayout(this);
  column->addWidget(new cc_AppInfo(info, this));
  auto* buttons = new QHBoxLayout;
  auto* credits = new QPushButton(QStringLiteral("Credits"), this);
  auto* done = new QPushButton(QStringLiteral("Done"), this);
  done->setDefault(true);
  buttons->addWidget(credits);
  buttons->addStretch(1);
  buttons->addWidget(done);
  column->addLayout(buttons);
  connect(done, &QPushButton::clicked, this, &QDialog::accept);
  connect(credits, &QPushButton::clicked, this, [this] { ShowCredits(this); });
}

void win_About::ShowCredits(QWidget* parent) {
  // The dialog lives on the stack, which works because exec() does not return until it is closed;
  // its layout, label and button are its children and go with it.
  QDialog credits(parent);
  credits.setWindowTitle(QStringLiteral("Credits"));
  auto* column = new QVBoxLayout(&credits);
  auto* text = new QLabel(&credits);
  text->setTextFormat(Qt::RichText);
  text->setText(
      QStringLiteral("<p>Built with <a href=\"https://www.qt.io/\">Qt</a>, "
                     "<a href=\"https://pugixml.org/\">pugixml</a>, <a href=\"https://www.sqlite.org/\">SQLite</a> and "
                     "<a href=\"https://www.unixodbc.org/\">unixODBC</a>.</p>"
                     "<p>Window and toolbar symbols come from the desktop's own icon theme.</p>"));
  text->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  // A QLabel only reports a clicked link unless it is told to open links itself, so without this
  // connection the links would do nothing.
  QObject::connect(text, &QLabel::linkActivated, &credits,
                   [](const QString& target) { zelk_AppServices::OpenURL(QUrl(target)); });
  auto* done = new QPushButton(QStringLiteral("Done"), &credits);
  done->setDefault(true);
  QObject::connect(done, &QPushButton::clicked, &credits, &QDialog::accept);
  column->addWidget(text);
  column->addWidget(done, 0, Qt::AlignRight);
  credits.exec();
}

win_Splash::win_Splash(const AppInfoText& info) : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  // Closing the splash deletes it, so it has to be made with new, and a pointer to it must not be
  // used after it is closed.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->addWidget(new cc_AppInfo(info, this));
}

win_AlphaVersionWarning::win_AlphaVersionWarning(QWidget* parent) : zelk_DialogWindow(parent) {
  setWindowTitle(QStringLiteral("Alpha Version Warning"));
  auto* column = new QVBoxLayout(this);
  l_Text = new QLabel(Text(), this);
  l_Text->setWordWrap(true);
  column->addWidget(l_Text);
  auto* buttons = new QHBoxLayout;
  b_Quit = new QPushButton(QStringLiteral("Quit"), this);
  b_Continue = new QPushButton(QStringLiteral("Continue"), this);
  b_Continue->setDefault(true);
  buttons->addWidget(b_Quit);
  buttons->addStretch(1);
  buttons->addWidget(b_Continue);
  column->addLayout(buttons);
  // Continue counts as OK and Quit as Cancel, which is what lets Ask read the choice from WasOK().
  connect(b_Continue, &QPushButton::clicked, this, &zelk_DialogWindow::Process_OK_Button_Clicked);
  connect(b_Quit, &QPushButton::clicked, this, &zelk_DialogWindow::Process_Cancel_Button_Clicked);
}

QString win_AlphaVersionWarning::Text() {
  return QStringLiteral(
      "WARNING: This is an experimental early alpha version of this software.\n\n\n"
      "There will be parts that are incomplete, non-functional, or not working properly.\n\n"
      "It should only be used by authorized users for conceptual testing of specific new features under "
      "development.\n\n"
      "Use at your own risk!!!");
}

bool win_AlphaVersionWarning::Ask(QWidget* parent) {
  win_AlphaVersionWarning window(parent);
  // The lambda takes the same path as a click on Continue, so WasOK() gives the same result
  // whether a person or a responder answered.
  window.RunModalOrAnswer(zelk_DialogResponder<win_AlphaVersionWarning>::AnswerFor(window),
                          [&window] { window.Process_OK_Button_Clicked(); });
  return window.WasOK();
}
