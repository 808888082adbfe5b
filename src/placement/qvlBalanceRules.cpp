#include "qvlBalanceRules.h"

#include "qvlBalanceModel.h"
#include "qvlCanvas.h"

qvlBalanceRules::qvlBalanceRules(const qvlCanvas& canvas, qint64 page, qvlBalanceModel& model) {
  (void)canvas;
  (void)page;
  (void)model;
}

qvlBalanceRules::~qvlBalanceRules() = default;
