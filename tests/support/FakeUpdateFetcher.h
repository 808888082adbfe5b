#pragma once
// An update fetcher that keeps each request and answers only when the test
// delivers a result, so no check ever leaves the machine.

#include "zelk_AppUpdateCheck.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

class FakeFetcher final : public zelk_UpdateFetcher {
 public:
  // What every fetcher made over one log was asked; refuse makes Fetch fail.
  struct Log {
    QList<QUrl> urls;
    int made = 0;
    int aborts = 0;
    bool refuse = false;
    Done pending;
  };
  explicit FakeFetcher(Log& log) : m_log(log) { ++m_log.made; }
  bool Fetch(const QUrl& url, Done done) override;
  void Abort() override;

 private:
  Log& m_log;
};

namespace UpdateFixture {

// Answers the request the log holds (a failed check when there is none).
void Deliver(FakeFetcher::Log& log, const zelk_UpdateFetchResult& result);
// A received answer with this HTTP status and body.
zelk_UpdateFetchResult Received(int status, const QByteArray& body);

}  // namespace UpdateFixture
