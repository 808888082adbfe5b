/*
 * Builds the whole panel once, in the constructor, from an AppInfoText: the icon on the left and a
 * column of labels beside it. The labels copy their text, so later changes to the AppInfoText do
 * not reach the panel.
 */
#include "cc_AppInfo.h"

#include "qvlCopyright.h"
#include "zelk_AppServices.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

QString AppInfoText::Notice() const { return qvlCopyright::Notice(yearStart, yearEnd, companyName, closingLine); }

QString AppInfoText::LinkTarget(const QString& url) {
  if (url.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
      url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
    return url;
  return QStringLiteral("http://") + url;
}

cc_AppInfo::cc_AppInfo(const AppInfoText& info, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  auto* icon = new QLabel(this);
  icon->setPixmap(QApplication::windowIcon().pixmap(128, 128));
  icon->setFixedSize(128, 128);
  row->addWidget(icon, 0, Qt::AlignTop);

  auto* column = new QVBoxLayout;
  auto* name = new QLabel(info.displayName, this);
  name->setObjectName(QStringLiteral("l_AppName"));
  QFont big = name->font();
  // Twice the label's own size, so a 10 point font gives a 20 point name.
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  name->setFont(big);
  auto* version = new QLabel(QStringLiteral("Version ") + info.version, this);
  version->setObjectName(QStringLiteral("l_Version"));
  auto* link = new QLabel(this);
  link->setObjectName(QStringLiteral("l_CompanyURL"));
  // The label reads this as markup, so both texts are escaped: a quote or ampersand in the address
  // would otherwise break the tag. Passing both to one arg call also keeps a "%2" inside the
  // address from being taken for the second place marker.
  link->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                    .arg(AppInfoText::LinkTarget(info.companyURL).toHtmlEscaped(), info.companyURL.toHtmlEscaped()));
  link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  // QLabel does not open links itself by default; a click arrives here with the completed target,
  // not the text shown.
  connect(link, &QLabel::linkActivated, this, [](const QString& target) { zelk_AppServices::OpenURL(QUrl(target)); });
  auto* notice = new QLabel(info.Notice(), this);
  notice->setObjectName(QStringLiteral("l_Notice"));
  column->addWidget(name);
  column->addWidget(version);
  column->addSpacing(8);
  column->addWidget(link);
  column->addSpacing(8);
  column->addWidget(notice);
  column->addStretch(1);
  row->addLayout(column, 1);
}
