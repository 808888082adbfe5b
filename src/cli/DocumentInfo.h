#pragma once
// A description of an open document: the short human summary and the JSON
// form of "quorvel-cli info".

#include <QJsonObject>
#include <QString>

class qvlDocument;

namespace DocumentInfo {
QJsonObject ToJson(const qvlDocument& document, const QString& checksum);
QString Summary(const qvlDocument& document, const QString& checksum);
}  // namespace DocumentInfo
