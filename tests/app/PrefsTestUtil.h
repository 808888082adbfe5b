#pragma once
// Shared by the preferences tests: a private set of folders in a temporary
// directory (never the real home), a recorder for messages, and a text form
// of a property tree for comparing trees.

#include "UserServices.h"
#include "zelk_Preferences.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

class PrefsFolders {
 public:
  PrefsFolders() {
    folders.userConfig = dir.filePath(QStringLiteral("config"));  // made by the first save
    folders.userData = dir.filePath(QStringLiteral("data"));
    folders.sharedConfig = dir.filePath(QStringLiteral("shared-config"));
    folders.sharedData = dir.filePath(QStringLiteral("shared-data"));
  }
  QString Primary(const QString& sub, const QString& file) const {
    return folders.userConfig + QLatin1Char('/') + sub + QLatin1Char('/') + file;
  }
  QString Legacy(const QString& file) const { return folders.userConfig + QLatin1Char('/') + file; }
  static bool Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
  }
  static QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir;
  zelk_Preferences::Folders folders;
};

class RecordingServices final : public UserServices {
 public:
  RecordingServices() { Install(this); }
  ~RecordingServices() override { Install(nullptr); }
  void ShowMessage(const QString& m) override { messages << m; }
  void Beep() override {}
  QStringList messages;
};

// One line per property, indented by level: "key: type value". Reals by their
// exact text, data by its Base64, so equal texts mean equal trees.
inline void DescribeInto(const zelk_PropertyPtr& p, const QString& key, int level, QStringList& out) {
  const QString head = QString(level * 2, QLatin1Char(' ')) + key + QStringLiteral(": ") + p->GetTypeAsString();
  if (auto d = zelk_PropertyAs<zelk_DictProperty>(p)) {
    out << head;
    for (qsizetype i = 0; i < d->Count(); ++i) DescribeInto(d->GetItem(i), d->GetKey(i), level + 1, out);
  } else if (auto a = zelk_PropertyAs<zelk_ArrayProperty>(p)) {
    out << head;
    for (qsizetype i = 0; i < a->Count(); ++i) DescribeInto(a->GetItem(i), QString::number(i), level + 1, out);
  } else {
    out << head + QLatin1Char(' ') + p->GetValueAsString();
  }
}
inline QStringList Describe(const zelk_PropertyPtr& p) {
  QStringList out;
  DescribeInto(p, QStringLiteral("root"), 0, out);
  return out;
}
