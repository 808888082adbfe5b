/*
 * Downloads one https address into memory, within limits on size, time and redirects, and hands
 * the outcome to a callback. Fetch starts the reply, ReadSome collects the body as it arrives, and
 * Finish turns the end of the reply into a result that the event loop delivers later. m_reply is
 * set while a transfer runs and blocks a second Fetch. m_generation ties a queued delivery to its
 * request, so that Abort or a newer Fetch makes it void.
 */
#include "zelk_NetworkUpdateFetcher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <atomic>

namespace {
std::atomic<int> g_networkObjects{0};
}  // namespace

zelk_NetworkUpdateFetcher::zelk_NetworkUpdateFetcher() : m_manager(new QNetworkAccessManager(this)) {
  ++g_networkObjects;
}

zelk_NetworkUpdateFetcher::~zelk_NetworkUpdateFetcher() { Abort(); }

int zelk_NetworkUpdateFetcher::NetworkObjectsCreated() { return g_networkObjects.load(); }

QNetworkRequest zelk_NetworkUpdateFetcher::MakeRequest(const QUrl& url) {
  QNetworkRequest request(url);
  // Redirects are followed, but not from https to http.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(kMaxRedirects);
  request.setTransferTimeout(kTimeoutMs);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  return request;
}

bool zelk_NetworkUpdateFetcher::Fetch(const QUrl& url, Done done) {
  if (m_reply || !zelk_AppUpdateCheck::IsSafeAddress(url.toString())) return false;
  QNetworkReply* reply = m_manager->get(MakeRequest(url));
  if (!reply) return false;
  m_reply = reply;
  ++m_generation;
  m_done = std::move(done);
  m_body.clear();
  m_tooLarge = false;
  // A declared length beyond the cap ends the transfer before the body comes.
  connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
    if (!m_reply) return;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > kMaxBodyBytes) {
      // Set before abort(), which emits finished at once: Finish must already find the flag to
      // report kTooLarge.
      m_tooLarge = true;
      m_reply->abort();
    }
  });
  connect(reply, &QNetworkReply::readyRead, this, &zelk_NetworkUpdateFetcher::ReadSome);
  connect(reply, &QNetworkReply::finished, this, &zelk_NetworkUpdateFetcher::Finish);
  // sslErrors is left unconnected on purpose: nothing ever ignores them.
  return true;
}

void zelk_NetworkUpdateFetcher::ReadSome() {
  if (!m_reply || m_tooLarge) return;
  // Reads at most one byte past the cap, enough to tell too large from exactly full. With a cap of
  // 1000 and 900 bytes held, at most 101 are read.
  m_body += m_reply->read(kMaxBodyBytes + 1 - m_body.size());
  if (m_body.size() > kMaxBodyBytes) {
    m_tooLarge = true;
    m_reply->abort();  // finishes the reply: Finish reports it
  }
}

void zelk_NetworkUpdateFetcher::Finish() {
  QNetworkReply* reply = m_reply;
  if (!reply) return;
  // Takes what is still buffered; it has to come before m_reply is cleared, since ReadSome returns
  // at once without it.
  if (!m_tooLarge) ReadSome();
  m_reply = nullptr;
  disconnect(reply, nullptr, this, nullptr);
  reply->deleteLater();

  zelk_UpdateFetchResult result;
  // A 404 becomes kReceived with its status and an empty body. A 200 cut off midway has an error
  // and a status below 400, so it counts as kConnectionFailed.
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (m_tooLarge) {
    result.kind = zelk_UpdateFetchResult::kTooLarge;
  } else if (reply->url().scheme() != QLatin1String("https")) {
    result.kind = zelk_UpdateFetchResult::kConnectionFailed;
  } else if (reply->error() == QNetworkReply::NoError && status.isValid()) {
    result.kind = zelk_UpdateFetchResult::kReceived;
    result.httpStatus = status.toInt();
    result.body = std::exchange(m_body, {});
  } else if (status.isValid() && status.toInt() >= 400) {
    // The server answered, with an error status.
    result.kind = zelk_UpdateFetchResult::kReceived;
    result.httpStatus = status.toInt();
  } else {
    result.kind = zelk_UpdateFetchResult::kConnectionFailed;  // no answer, TLS failure, timeout, cut off
  }
  // Delivered from the event loop, never from inside the reply's signal, so
  // the receiver may drop this fetcher at once.
  QMetaObject::invokeMethod(
      this,
      [this, result, generation = m_generation] {
        if (generation != m_generation) return;  // aborted, or a later request
        // m_done is emptied before the call, so the receiver can start another Fetch or delete
        // this object from inside it.
        if (Done done = std::exchange(m_done, {})) done(result);
      },
      Qt::QueuedConnection);
}

void zelk_NetworkUpdateFetcher::Abort() {
  m_done = {};
  ++m_generation;
  if (QNetworkReply* reply = m_reply) {
    // Cleared and disconnected before abort(), whose finished signal would otherwise run Finish
    // for a request already given up.
    m_reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
  }
}
