#pragma once
// What the writer helper writes and the test expects: one of two whole texts,
// each large enough that writing it takes a while, told apart by their
// letter. The preferences keep the text under one key.

#include <QString>

namespace KillWriter {

constexpr qsizetype kSize = 3 * 1024 * 1024;
inline QString Content(int round) {
  const QChar letter = round % 2 ? QChar(u'B') : QChar(u'A');
  return QString(kSize, letter) + QStringLiteral("\tend\n");
}
inline QString PrefKey() { return QStringLiteral("KillTestText"); }
inline QString PrefFileName() { return QStringLiteral("org.quorvel.KillTest.plist"); }
inline QString PrefSubFolder() { return QStringLiteral("org.quorvel.KillTest"); }

}  // namespace KillWriter
