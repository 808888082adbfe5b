#include "qvlPasswordStore.h"

#include <QStringList>

#include <qt6keychain/keychain.h>

namespace {

qvlPasswordStore::eStatus StatusOf(const QKeychain::Job& job) {
  return qvlPasswordStore::StatusForError(int(job.error()), job.errorString());
}

class SystemStore final : public qvlPasswordStore {
 public:
  explicit SystemStore(const QString& service) : m_service(service) {}

  void Read(Done done) override {
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    Prepare(job);
    QObject::connect(job, &QKeychain::Job::finished, [job, done = std::move(done)](QKeychain::Job*) {
      Answer answer;
      answer.status = StatusOf(*job);
      if (answer.status == kOK) answer.password = job->textData();
      done(answer);
    });
    Start(job);
  }

  void Write(const QString& password, Done done) override {
    auto* job = new QKeychain::WritePasswordJob(m_service);
    Prepare(job);
    job->setTextData(password);
    QObject::connect(job, &QKeychain::Job::finished, [job, done = std::move(done)](QKeychain::Job*) {
      Answer answer;
      answer.status = StatusOf(*job);
      done(answer);
    });
    Start(job);
  }

 private:
  // A job may finish inside start() when there is no keychain at all; from
  // the event loop the answer always comes after the request has returned.
  static void Start(QKeychain::Job* job) {
    QMetaObject::invokeMethod(
        job, [job] { job->start(); }, Qt::QueuedConnection);
  }
  static void Prepare(QKeychain::Job* job) {
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(Account());
  }

  QString m_service;
};

}  // namespace

qvlPasswordStore::eStatus qvlPasswordStore::StatusForError(int error, const QString& text) {
  switch (QKeychain::Error(error)) {
    case QKeychain::NoError: return kOK;
    case QKeychain::EntryNotFound: return kNotFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented: return kNoKeychain;
    default: break;
  }
  // Where no keychain service runs, the desktop's message bus says so as an
  // ordinary error: there is no session bus to reach one, or nothing on the
  // bus provides the secrets service.
  static const char* const noService[] = {"Cannot autolaunch D-Bus", "org.freedesktop.secrets was not provided",
                                          "org.freedesktop.DBus.Error.ServiceUnknown",
                                          "Unable to autolaunch a dbus-daemon", "Could not connect: No such file"};
  for (const char* marker : noService)
    if (text.contains(QLatin1String(marker), Qt::CaseInsensitive)) return kNoKeychain;
  return kError;
}

std::unique_ptr<qvlPasswordStore> qvlPasswordStore::System(const QString& service) {
  return std::make_unique<SystemStore>(service);
}

namespace qvlCredentials {

void Continue(const QString& password, bool saveInKeychain, bool differsFromStored, const ConnectionTest& test,
              qvlPasswordStore& store, std::function<void(const Outcome&)> done) {
  test(password, [password, saveInKeychain, differsFromStored, &store, done = std::move(done)](bool ok) {
    Outcome outcome;
    if (!ok) {
      outcome.messages.push_back(qvlPasswordStore::ConnectionFailedMessage());
      done(outcome);
      return;
    }
    outcome.proceed = true;
    if (!saveInKeychain || !differsFromStored) {
      done(outcome);
      return;
    }
    store.Write(password, [outcome, done](const qvlPasswordStore::Answer& answer) mutable {
      // A keychain that cannot keep the password is reported; the tested
      // connection still lets the user go on.
      if (answer.status == qvlPasswordStore::kOK) {
        outcome.stored = true;
      } else if (answer.status == qvlPasswordStore::kNoKeychain) {
        outcome.beep = true;
        outcome.messages.push_back(qvlPasswordStore::NoKeychainMessage());
      } else {
        outcome.messages.push_back(qvlPasswordStore::KeychainErrorMessage());
      }
      done(outcome);
    });
  });
}

}  // namespace qvlCredentials
