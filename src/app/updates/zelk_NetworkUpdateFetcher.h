#pragma once
// The update check's fetcher over HTTPS (QNetworkAccessManager). It only
// reads the version data into memory:
// - https addresses only; a redirect may not lead to a weaker scheme, and an
//   answer that ends anywhere but on https counts as no connection;
// - TLS errors are never ignored (the connection simply fails);
// - the transfer stops after kTimeoutMs without progress;
// - a body beyond kMaxBodyBytes stops the transfer (kTooLarge).
// The network object is made with the fetcher, and the application makes a
// fetcher only when a check starts; NetworkObjectsCreated counts them so
// tests can see that an application without an update address makes none.

#include "zelk_AppUpdateCheck.h"

#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

class zelk_NetworkUpdateFetcher final : public QObject, public zelk_UpdateFetcher {
  Q_OBJECT
 public:
  zelk_NetworkUpdateFetcher();
  ~zelk_NetworkUpdateFetcher() override;

  bool Fetch(const QUrl& url, Done done) override;
  void Abort() override;

  // The request sent for url: redirect policy, timeout, no cache.
  static QNetworkRequest MakeRequest(const QUrl& url);
  static constexpr int kMaxRedirects = 5;
  // How many network objects the program has made so far.
  static int NetworkObjectsCreated();

 private:
  void ReadSome();
  void Finish();

  QNetworkAccessManager* m_manager;
  QPointer<QNetworkReply> m_reply;
  Done m_done;
  QByteArray m_body;
  bool m_tooLarge = false;
  quint64 m_generation = 0;
};
