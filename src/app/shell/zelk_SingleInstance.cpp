/*
 * Settles with a lock file which process is first, then carries messages to that process over a
 * local socket. The first copy calls TryAndGetMutex and then Listen; a copy refused the lock calls
 * SendPath or SendComeToFront. On the receiving side AcceptConnection gives each connection its
 * own buffer, ReadFrom gathers bytes up to the closing carriage return, and ParseMessage decides
 * whether messageReceived is emitted. Listen removes the socket file it finds, so it must run only
 * while the lock is held.
 */
#include "zelk_SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>

namespace {

// A connection that never finishes its message is dropped after this long,
// so a stuck or hostile peer cannot hold sockets open.
constexpr int kConnectionTimeoutMs = 5000;

QString DefaultFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  return folder;
}

}  // namespace

zelk_SingleInstance::zelk_SingleInstance(const QString& appIdentifier, const QString& folder, QObject* parent)
    : QObject(parent), m_identifier(appIdentifier), m_folder(folder.isEmpty() ? DefaultFolder() : folder) {}

zelk_SingleInstance::~zelk_SingleInstance() { Close(); }

QString zelk_SingleInstance::LockFilePath() const { return QDir(m_folder).filePath(m_identifier + ".lock"); }

QString zelk_SingleInstance::SocketPath() const {
  return QDir(m_folder).filePath(m_identifier + ".otherInstanceSocket");
}

bool zelk_SingleInstance::TryAndGetMutex() {
  // A second QLockFile on the same path would find this process's own lock and fail, so a repeated
  // call is answered here.
  if (m_lock && m_lock->isLocked()) return true;
  QDir().mkpath(m_folder);
  auto lock = std::make_unique<QLockFile>(LockFilePath());
  // A live owner keeps its lock however old; a dead owner's lock is stale
  // at once (QLockFile checks whether the recorded process still runs).
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) return false;
  // The lock must outlive this call, because QLockFile releases it on destruction.
  m_lock = std::move(lock);
  return true;
}

bool zelk_SingleInstance::Listen() {
  if (m_server) return true;
  // On Unix a copy that crashed leaves its socket file behind, and listen would fail on it.
  QLocalServer::removeServer(SocketPath());
  m_server = new QLocalServer(this);
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!m_server->listen(SocketPath())) {
    delete m_server;
    m_server = nullptr;
    return false;
  }
  connect(m_server, &QLocalServer::newConnection, this, &zelk_SingleInstance::AcceptConnection);
  return true;
}

void zelk_SingleInstance::Close() {
  // A copy that never listened must not remove the socket file, which belongs to the first copy.
  // The socket goes before the lock, so the next owner's new socket cannot be the one removed.
  if (m_server) {
    m_server->close();
    delete m_server;
    m_server = nullptr;
    QLocalServer::removeServer(SocketPath());
  }
  if (m_lock) m_lock->unlock();
  m_lock.reset();
}

void zelk_SingleInstance::AcceptConnection() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    socket->setParent(this);
    // One byte over the limit is let in so that ReadFrom can tell an oversized message from one of
    // exactly 65536 bytes.
    socket->setReadBufferSize(kMaxMessageBytes + 1);
    // A message may arrive in pieces; the readyRead connection shares this buffer and keeps it
    // alive between them.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] { ReadFrom(socket, *buffer); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kConnectionTimeoutMs, socket, [socket] {
      socket->abort();
      socket->deleteLater();
    });
    // Bytes that came in before readyRead was connected may raise no further signal.
    if (socket->bytesAvailable() > 0) ReadFrom(socket, *buffer);
  }
}

void zelk_SingleInstance::ReadFrom(QLocalSocket* socket, QByteArray& buffer) {
  // After abort the socket lingers until deleteLater takes effect; this keeps a late call from
  // handling it again.
  if (socket->state() != QLocalSocket::ConnectedState) return;
  buffer.append(socket->read(kMaxMessageBytes + 1 - buffer.size()));
  if (buffer.size() > kMaxMessageBytes) {
    socket->abort();
    socket->deleteLater();
    return;
  }
  if (!buffer.endsWith('\r')) return;
  const std::optional<QString> path = ParseMessage(buffer);
  socket->abort();  // one message per connection
  socket->deleteLater();
  if (path) Q_EMIT messageReceived(*path);
}

std::optional<QString> zelk_SingleInstance::ParseMessage(const QByteArray& data) {
  if (data.size() < 2 || data.size() > kMaxMessageBytes) return std::nullopt;
  if (!data.startsWith('\n') || !data.endsWith('\r')) return std::nullopt;
  const QByteArray inner = data.mid(1, data.size() - 2);
  // "\n\n\r" leaves "\n" as its inner part, which the line feed test below would reject, so it is
  // answered first. "\n\r" leaves nothing and is no message.
  if (inner == "\n") return QString();
  if (inner.isEmpty() || inner.contains('\0') || inner.contains('\n') || inner.contains('\r')) return std::nullopt;
  // Invalid UTF-8 decodes to replacement characters, which is why a path holding one is refused.
  QString path = QString::fromUtf8(inner);
  // Only absolute paths: a relative one would resolve against the first
  // copy's folder, not the sender's.
  if (path.contains(QChar::ReplacementCharacter) || !QDir::isAbsolutePath(path)) return std::nullopt;
  return path;
}

bool zelk_SingleInstance::Send(const QByteArray& message, int timeoutMs) const {
  QLocalSocket socket;
  socket.connectToServer(SocketPath());
  if (!socket.waitForConnected(timeoutMs)) return false;
  // Success means the bytes were written, not that the first copy accepted them. Each wait gets
  // the full timeoutMs, so 5000 can add up to about 15 seconds.
  if (socket.write(message) != message.size() || !socket.waitForBytesWritten(timeoutMs)) return false;
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
  return true;
}

bool zelk_SingleInstance::SendPath(const QString& absolutePath, int timeoutMs) const {
  return Send('\n' + absolutePath.toUtf8() + '\r', timeoutMs);
}

bool zelk_SingleInstance::SendComeToFront(int timeoutMs) const { return Send(QByteArray("\n\n\r"), timeoutMs); }
