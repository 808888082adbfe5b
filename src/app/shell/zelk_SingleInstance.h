#pragma once
// Making sure one copy of the program runs per user. The first copy holds a
// lock file and listens on a local socket; a later copy finds the lock taken,
// hands its documents to the first over the socket and quits.
//
// Both live in the user's own runtime folder (mode 0700), and the socket only
// admits the same user. A message is a line feed, an absolute path in UTF-8
// and a carriage return; a line feed, line feed, carriage return asks the
// first copy to come to the front. One message per connection, at most
// kMaxMessageBytes; anything else is dropped.

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;
class QLockFile;

class zelk_SingleInstance : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMaxMessageBytes = 64 * 1024;

  // folder: where the lock and the socket live; empty means the user's
  // runtime folder.
  explicit zelk_SingleInstance(const QString& appIdentifier, const QString& folder = QString(),
                               QObject* parent = nullptr);
  ~zelk_SingleInstance() override;

  // Takes the lock without waiting; a lock left by a copy that died is taken
  // over. False when another live copy holds it.
  bool TryAndGetMutex();
  // The first copy: removes a socket left behind and listens.
  bool Listen();
  // A later copy: delivers one message, waiting at most timeoutMs to connect.
  bool SendPath(const QString& absolutePath, int timeoutMs = 5000) const;
  bool SendComeToFront(int timeoutMs = 5000) const;
  // Closes the socket and deletes its file.
  void Close();

  QString LockFilePath() const;
  QString SocketPath() const;

  // The path a complete message carries: an empty text asks to come to the
  // front; no value means the bytes are not a message.
  static std::optional<QString> ParseMessage(const QByteArray& data);

 Q_SIGNALS:
  // An empty path: come to the front.
  void messageReceived(const QString& path);

 private:
  void AcceptConnection();
  void ReadFrom(QLocalSocket* socket, QByteArray& buffer);
  bool Send(const QByteArray& message, int timeoutMs) const;

  QString m_identifier;
  QString m_folder;
  std::unique_ptr<QLockFile> m_lock;
  QLocalServer* m_server = nullptr;
};
