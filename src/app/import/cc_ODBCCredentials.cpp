/*
 * Collects the data source name and password, fills in a stored password when there is one, and
 * tries the connection before the wizard moves on. RunPostShowActions starts the read from the
 * password store, and RunFinalActions starts the test, whose outcome arrives later in
 * TestFinished. While pTesting is set, navigation is off and a second test is refused. The flags
 * pSettingUp, pPasswordChanged and pPasswordWasStored tell typed text from filled-in text and
 * decide whether the password needs storing. Callbacks hold the page through a QPointer, because
 * it may be closed before they run.
 */
#include "cc_ODBCCredentials.h"

#include "TextUtil.h"
#include "UserServices.h"
#include "qvlPasswordStore.h"
#include "zelk_PS_Connection.h"
#include "zelk_PS_DatabaseConnectionCore.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Created on first use and empty until SetStoreFactory fills it; an empty factory means the
// system's store.
cc_ODBCCredentials::StoreFactory& CurrentStoreFactory() {
  static cc_ODBCCredentials::StoreFactory factory;
  return factory;
}
}  // namespace

// Returns the replaced factory so that the caller can put it back later. A page that has already
// created its store keeps it, so the change reaches only pages that have not yet needed one.
cc_ODBCCredentials::StoreFactory cc_ODBCCredentials::SetStoreFactory(StoreFactory factory) {
  StoreFactory previous = std::move(CurrentStoreFactory());
  CurrentStoreFactory() = std::move(factory);
  return previous;
}

QString cc_ODBCCredentials::Notes() {
  return QStringLiteral(
      "Notes:\n\nUsing this import method requires a working ODBC connection to your PowerSchool server, with a DSN "
      "that has been set up and tested.\n\nYou must have an open ODBC connection to your server from this computer.");
}

QString cc_ODBCCredentials::SecurityNotice() {
  return QStringLiteral(
      "Security notice: data collected and stored with Quorvel is NOT encrypted. You must make sure to keep the files "
      "created secure from anyone who should not have access. In addition, all network traffic is also NOT "
      "encrypted (since PowerSchool does not support encrypted ODBC connections). You should only connect on a fully "
      "trusted network.");
}

cc_ODBCCredentials::cc_ODBCCredentials(qvlImportSession& session, QWidget* parent)
    : qvlImportWizardContainer(session, parent) {
  auto* column = new QVBoxLayout(this);
  auto* title = NewPageTitle(QStringLiteral("ODBC Connection"));
  column->addWidget(title);
  auto* form = new QFormLayout;
  tf_DSN = new QLineEdit(QStringLiteral("PowerSchool"), this);
  tf_DSN->setObjectName(QStringLiteral("tf_DSN"));
  tf_Password = new QLineEdit(this);
  tf_Password->setObjectName(QStringLiteral("tf_Password"));
  tf_Password->setEchoMode(QLineEdit::Password);
  // The password never leaves through the clipboard or an input method.
  tf_Password->setAttribute(Qt::WA_InputMethodEnabled, false);
  tf_DSN->setMaximumWidth(320);
  tf_Password->setMaximumWidth(320);
  form->addRow(QStringLiteral("DSN:"), tf_DSN);
  form->addRow(QStringLiteral("Password:"), tf_Password);
  cb_SaveInKeychain = new QCheckBox(QStringLiteral("Save in keychain"), this);
  cb_SaveInKeychain->setObjectName(QStringLiteral("cb_SaveInKeychain"));
  form->addRow(QString(), cb_SaveInKeychain);
  column->addLayout(form);
  auto* notes = new QLabel(Notes(), this);
  notes->setWordWrap(true);
  column->addSpacing(8);
  column->addWidget(notes);
  column->addSpacing(8);
  auto* notice = new QLabel(SecurityNotice(), this);
  notice->setWordWrap(true);
  notice->setObjectName(QStringLiteral("l_SecurityNotice"));
  notice->setFrameShape(QFrame::StyledPanel);
  notice->setMargin(8);
  column->addWidget(notice);
  cb_Understand = new QCheckBox(
      QStringLiteral("I understand, and take responsibility for the security of the data files created"), this);
  cb_Understand->setObjectName(QStringLiteral("cb_Understand"));
  column->addWidget(cb_Understand);
  l_Testing = new QLabel(QStringLiteral("Testing connection..."), this);
  l_Testing->setObjectName(QStringLiteral("l_Testing"));
  l_Testing->hide();
  column->addWidget(l_Testing);
  column->addStretch(1);

  connect(tf_DSN, &QLineEdit::textChanged, this, [this] {
    if (!pSettingUp) pDSNChanged = true;
    UpdateNextStatus();
  });
  // Text set by the page itself runs through here too, and pSettingUp keeps it from counting as
  // the user's change.
  connect(tf_Password, &QLineEdit::textChanged, this, [this] {
    if (!pSettingUp) pPasswordChanged = true;
    UpdateNextStatus();
  });
  connect(cb_Understand, &QCheckBox::toggled, this, [this] { UpdateNextStatus(); });
}

cc_ODBCCredentials::~cc_ODBCCredentials() = default;

// The name is trimmed, but the password is passed on exactly as typed, since spaces may belong to
// it.
QString cc_ODBCCredentials::DSN() const { return Text::Trim(tf_DSN->text()); }
QString cc_ODBCCredentials::Password() const { return tf_Password->text(); }

// Forward needs both fields filled, the box ticked and no test under way. The current-page check
// keeps a late answer from changing the button while another page is showing.
void cc_ODBCCredentials::UpdateNextStatus() {
  if (!pForwardButton || !IsCurrentPage()) return;
  pForwardButton->setEnabled(!pTesting && !Text::IsBlank(tf_DSN->text()) && !Text::IsBlank(tf_Password->text()) &&
                             cb_Understand->isChecked());
}

void cc_ODBCCredentials::Prepare(bool goingBack) {
  qvlImportWizardContainer::Prepare(goingBack);
  if (!HasNavButtons()) return;
  // The first page: nothing to go back to.
  pBackButton->setVisible(false);
  pBackButton->setEnabled(false);
  UpdateNextStatus();
  tf_Password->setFocus();
}

// Coming back leaves the fields and flags as they were. Going forward clears the change flags
// before the read starts, so that typing during the read can be noticed.
void cc_ODBCCredentials::RunPostShowActions(bool goingBack) {
  if (goingBack) return;
  pDSNChanged = false;
  pPasswordChanged = false;
  if (!pStore) pStore = CurrentStoreFactory() ? CurrentStoreFactory()() : qvlPasswordStore::System();
  QPointer<cc_ODBCCredentials> self(this);
  // A keychain that cannot answer is not worth a message here: the user
  // types the password.
  pStore->Read([self](const qvlPasswordStore::Answer& answer) {
    if (!self || answer.status != qvlPasswordStore::kOK) return;
    // Typing started meanwhile wins over the stored password.
    if (self->pPasswordChanged) return;
    // setText emits textChanged before it returns, so the flag needs to cover just this one call.
    self->pSettingUp = true;
    self->tf_Password->setText(answer.password);
    self->pSettingUp = false;
    self->pPasswordChanged = false;
    self->pPasswordWasStored = true;
    self->UpdateNextStatus();
  });
}

// Returns false even when the test will succeed, because the answer is not known yet. TestFinished
// moves the wizard on itself once it is.
bool cc_ODBCCredentials::RunFinalActions() {
  if (pTesting) return false;
  if (!pStore) pStore = CurrentStoreFactory() ? CurrentStoreFactory()() : qvlPasswordStore::System();
  pTesting = true;
  l_Testing->show();
  EnableWindowNav(false);
  UpdateNextStatus();
  QPointer<cc_ODBCCredentials> self(this);
  // The connection is made with the page's DSN and password; its login runs
  // on the connection's worker, and the answer comes from the event loop.
  const qvlCredentials::ConnectionTest test = [self](const QString&, std::function<void(bool)> done) {
    // With the page gone there is nobody to answer, so done is not called.
    if (!self) return;
    if (!self->EstablishWorkingConnection()) {
      // Reported from the event loop so that done does not run inside the call that started the
      // test. The timer is bound to the page and is dropped with it.
      QTimer::singleShot(0, self, [done] { done(false); });
      return;
    }
    // A connection of another kind has no opening to wait for here, so having been established
    // counts as success.
    auto* database = dynamic_cast<zelk_PS::DatabaseConnectionCore*>(self->WorkingConnection());
    if (!database) {
      self->ClearWorkingConnection();
      QTimer::singleShot(0, self, [done] { done(true); });
      return;
    }
    database->WhenOpened([self, done](bool opened) {
      if (!self) return;
      // The test connection is given up before the outcome is reported, as moving on may lead to a
      // page that establishes its own.
      self->ClearWorkingConnection();
      done(opened);
    });
  };
  // The third argument is false only for a password that came from the store and was not edited.
  // For example, stored and then changed gives true, as does one never stored.
  qvlCredentials::Continue(Password(), cb_SaveInKeychain->isChecked(), !pPasswordWasStored || pPasswordChanged, test,
                           *pStore, [self](const qvlCredentials::Outcome& outcome) {
                             if (!self) return;
                             if (outcome.beep) Beep();
                             for (const QString& message : outcome.messages) ShowMessage(message);
                             if (outcome.stored) {
                               // The password now matches the store, so another Continue without
                               // edits has nothing new to save.
                               self->pPasswordWasStored = true;
                               self->pPasswordChanged = false;
                             }
                             self->TestFinished(outcome.proceed);
                           });
  return false;
}

// pTesting must be cleared before UpdateNextStatus, which otherwise keeps forward disabled. That
// call follows EnableWindowNav so that the page's own conditions have the last word on the button.
void cc_ODBCCredentials::TestFinished(bool proceed) {
  pTesting = false;
  l_Testing->hide();
  EnableWindowNav(true);
  UpdateNextStatus();
  if (proceed)
    ProceedFromPage();
  else
    KeptOnPage();
}
