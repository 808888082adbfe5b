/*
 * Fetch parks the callback in the shared log, where Deliver later runs it or Abort drops it.
 */
#include "FakeUpdateFetcher.h"

#include <QTest>

#include <utility>

bool FakeFetcher::Fetch(const QUrl& url, Done done) {
  if (m_log.refuse) return false;
  m_log.urls << url;
  m_log.pending = std::move(done);
  return true;
}

void FakeFetcher::Abort() {
  ++m_log.aborts;
  m_log.pending = {};
}

namespace UpdateFixture {

void Deliver(FakeFetcher::Log& log, const zelk_UpdateFetchResult& result) {
  QVERIFY(log.pending);
  // Emptied before the call, so a callback that fetches again can leave its new request in the
  // log.
  auto done = std::exchange(log.pending, {});
  done(result);
}

zelk_UpdateFetchResult Received(int status, const QByteArray& body) {
  zelk_UpdateFetchResult r;
  r.kind = zelk_UpdateFetchResult::kReceived;
  r.httpStatus = status;
  r.body = body;
  return r;
}

}  // namespace UpdateFixture
