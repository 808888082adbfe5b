/*
 * Bundles the five values a Connection status callback receives into one object, filled by the
 * constructor and only read afterwards.
 */
#pragma once
// One notice about a background retrieval, as it travels to the main thread.

#include "zelk_PS_Shared.h"

#include <QString>

#include <memory>

namespace zelk_PS {

class AsyncRetrievalStatusDetails {
 public:
  AsyncRetrievalStatusDetails(int state, qint32 progressPercentage,
                              std::shared_ptr<AsyncRetrievalResultsInterface> results, const QString& errorIdentifier,
                              const QString& userMessage)
      : pState(state),
        pProgressPercentage(progressPercentage),
        pResults(std::move(results)),
        pErrorIdentifier(errorIdentifier),
        pUserMessage(userMessage) {}

  // A Connection::eAsyncRetrievalState.
  int State() const { return pState; }
  // Stored unchecked: Connection reports 0 at the start, 100 on success and -1 on failure, so test
  // the state before showing it as a percentage.
  qint32 ProgressPercentage() const { return pProgressPercentage; }
  // May be null: Connection's started, progress and failure notices carry no results.
  const std::shared_ptr<AsyncRetrievalResultsInterface>& Results() const { return pResults; }
  const QString& ErrorIdentifier() const { return pErrorIdentifier; }
  const QString& UserMessage() const { return pUserMessage; }

 private:
  int pState;
  qint32 pProgressPercentage;
  // Shared ownership keeps the results alive while the notice exists.
  std::shared_ptr<AsyncRetrievalResultsInterface> pResults;
  QString pErrorIdentifier;
  QString pUserMessage;
};

}  // namespace zelk_PS
