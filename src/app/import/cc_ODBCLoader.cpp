/*
 * Runs one qvlImportLoader per load and mirrors its progress in a row of label, status and busy
 * bar for each kind of data. RunPostShowActions creates the loader and starts it with the
 * session's inputs; status changes lead to RefreshStatus, and the end of the work to
 * FinalizeLoading. That step copies the results into the session, where the review pages read
 * them. The loader stays alive afterwards because the status texts and the forward button are
 * still derived from it.
 */
#include "cc_ODBCLoader.h"

#include "UserServices.h"
#include "qvlImportSession.h"
#include "zelk_PS_Connection.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

cc_ODBCLoader::cc_ODBCLoader(qvlImportSession& session, QWidget* parent) : qvlImportWizardContainer(session, parent) {
  auto* column = new QVBoxLayout(this);
  auto* title = NewPageTitle(QStringLiteral("Loading Data"));
  column->addWidget(title);
  column->addSpacing(12);
  auto* grid = new QGridLayout;
  grid->setColumnStretch(1, 2);
  grid->setColumnStretch(2, 1);
  grid->setHorizontalSpacing(16);
  // Sections, students, teachers, houses/teams, courses, in this order.
  for (int line = 0; line < qvlImportLoader::kLineCount; ++line) {
    auto* label = new QLabel(qvlImportLoader::LineLabel(qvlImportLoader::eLine(line)), this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l_Status[line] = new QLabel(qvlImportLoader::Pending(), this);
    l_Status[line]->setObjectName(QStringLiteral("l_Status%1").arg(line));
    l_Status[line]->setWordWrap(true);
    l_Status[line]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pb_Progress[line] = new QProgressBar(this);
    // A range of 0 to 0 makes the bar a busy indicator, as no amount of progress is known.
    pb_Progress[line]->setRange(0, 0);
    pb_Progress[line]->setTextVisible(false);
    pb_Progress[line]->setMaximumWidth(160);
    pb_Progress[line]->hide();
    grid->addWidget(label, line, 0);
    grid->addWidget(l_Status[line], line, 1);
    grid->addWidget(pb_Progress[line], line, 2);
  }
  b_ShowErrorDetails = new QPushButton(QStringLiteral("Show error details"), this);
  b_ShowErrorDetails->setObjectName(QStringLiteral("b_ShowErrorDetails"));
  b_ShowErrorDetails->setAutoDefault(false);
  b_ShowErrorDetails->hide();
  // The button sits beside the sections line because the details it opens are the section errors.
  grid->addWidget(b_ShowErrorDetails, qvlImportLoader::kSections, 3);
  column->addLayout(grid);
  column->addStretch(1);
  connect(b_ShowErrorDetails, &QPushButton::clicked, this, &cc_ODBCLoader::b_ShowErrorDetails_Action);
}

cc_ODBCLoader::~cc_ODBCLoader() = default;

QString cc_ODBCLoader::StatusText(qvlImportLoader::eLine line) const { return l_Status[line]->text(); }

// False before the first load, when there is no loader to ask.
bool cc_ODBCLoader::StatusIsFailure(qvlImportLoader::eLine line) const { return pLoader && pLoader->LineFailed(line); }

void cc_ODBCLoader::Prepare(bool goingBack) {
  qvlImportWizardContainer::Prepare(goingBack);
  UpdateNextStatus();
}

// Going back keeps the results only if a loader exists; otherwise the load starts even then.
// Replacing pLoader destroys the loader of the previous visit together with its status.
void cc_ODBCLoader::RunPostShowActions(bool goingBack) {
  if (goingBack && pLoader) return;
  QPointer<cc_ODBCLoader> self(this);
  pLoader = std::make_unique<qvlImportLoader>(
      [self]() -> std::unique_ptr<zelk_PS::Connection> { return self ? self->NewConnection() : nullptr; });
  pLoader->StatusChanged = [self] {
    if (self) self->RefreshStatus();
  };
  // Emptied before the start, so that results of an earlier school or term choice cannot remain in
  // the session during the new load.
  Session().loaded = qvlImportLoader::Results();
  b_ShowErrorDetails->hide();
  b_ShowErrorDetails->setEnabled(false);
  if (pBackButton) pBackButton->setEnabled(false);
  if (pCancelButton) pCancelButton->setEnabled(false);
  if (pForwardButton) pForwardButton->setEnabled(false);
  pLoader->Start(Session().LoaderInputs(), [self](bool ok) {
    if (self) self->FinalizeLoading(ok);
  });
}

void cc_ODBCLoader::RefreshStatus() {
  for (int line = 0; line < qvlImportLoader::kLineCount; ++line) {
    const auto l = qvlImportLoader::eLine(line);
    const QString text = pLoader ? pLoader->Status(l) : qvlImportLoader::Pending();
    l_Status[line]->setText(text);
    const bool failed = pLoader && pLoader->LineFailed(l);
    l_Status[line]->setStyleSheet(failed ? QStringLiteral("color: #FF0000;") : QString());
    // The bar follows the status text: it shows only while the loader runs and the line's text
    // begins with "Retrieving". Rewording that status in the loader would hide the bars.
    pb_Progress[line]->setVisible(pLoader && pLoader->IsRunning() && text.startsWith(QStringLiteral("Retrieving")));
  }
}

// The success flag is not used. Whether the user may continue comes from the loader's CanContinue,
// and failures show line by line.
void cc_ODBCLoader::FinalizeLoading(bool) {
  RefreshStatus();
  Session().loaded = pLoader->GetResults();
  if (!Session().loaded.sectionErrors.isEmpty()) {
    b_ShowErrorDetails->show();
    b_ShowErrorDetails->setEnabled(true);
  }
  // The buttons are touched only while this page is showing, so that another page's button states
  // are not overwritten.
  if (IsCurrentPage()) {
    UpdateNextStatus();
    if (pBackButton) pBackButton->setEnabled(true);
    if (pCancelButton) pCancelButton->setEnabled(true);
  }
  if (Session().loaded.fieldProblem) ShowMessage(qvlImportLoader::FieldProblemMessage());
  WorkEnded();
}

// Forward needs a loader that has finished and allows continuing, so it stays disabled before the
// first load and during one.
void cc_ODBCLoader::UpdateNextStatus() {
  if (pForwardButton && IsCurrentPage())
    pForwardButton->setEnabled(pLoader && !pLoader->IsRunning() && pLoader->CanContinue());
}

void cc_ODBCLoader::b_ShowErrorDetails_Action() {
  if (Session().loaded.sectionErrors.isEmpty()) return;
  ShowTextReport(QStringLiteral("Section Errors"), Session().loaded.sectionErrors);
}
