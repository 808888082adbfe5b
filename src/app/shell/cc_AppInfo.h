#pragma once
// The panel shared by the splash and About windows: name, version, icon, the
// maker's web address as a link, and the three-line notice.

#include <QWidget>

struct AppInfoText {
  QString displayName;
  QString version;
  QString companyName;
  QString companyURL;
  int yearStart = 0;
  int yearEnd = 0;
  QString closingLine;

  // The notice: years ("2024-2026", or one year when both are equal),
  // company, closing line.
  QString Notice() const;
  // The address a click opens: "http://" is put in front unless it already
  // starts with "http://" or "https://".
  static QString LinkTarget(const QString& url);
};

class cc_AppInfo : public QWidget {
  Q_OBJECT

 public:
  explicit cc_AppInfo(const AppInfoText& info, QWidget* parent = nullptr);
};
