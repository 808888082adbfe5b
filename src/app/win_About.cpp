/*
 * Builds the About dialog and the splash around the same cc_AppInfo panel, and runs the credits as
 * a nested modal dialog on top of whichever window asked for them. The AppInfoText is handed
 * straight to the panel, and nothing here keeps it.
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

// The dialog lives on the stack, which works because exec returns only once it is closed; its
// child widgets go with it.
void win_About::ShowCredits(QWidget* parent) {
  QDialog credits(parent);
  credits.setWindowTitle(QStringLiteral("Credits"));
  auto* column = new QVBoxLayout(&credits);
  auto* text = new QLabel(&credits);
  text->setTextFormat(Qt::RichText);
  text->setText(QStringLiteral(
      "<p>Built with <a href=\"https://www.qt.io/\">Qt</a>, "
      "<a href=\"https://pugixml.org/\">pugixml</a>, <a href=\"https://www.sqlite.org/\">SQLite</a> and "
      "<a href=\"https://www.unixodbc.org/\">unixODBC</a>.</p>"
      "<p>Window and toolbar symbols come from the desktop's own icon theme.</p>"));
  text->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  // QLabel emits linkActivated only while its own opening of external links is off, which is the
  // default, so each click or key press on a link comes through here.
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
  // Closing the splash deletes it, so it must be created with new, and a pointer to it is dead
  // after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->addWidget(new cc_AppInfo(info, this));
}
