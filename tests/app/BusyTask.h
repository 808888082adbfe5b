#pragma once
// A background task that runs until it is killed, for the tests of what a
// window does while it is busy.

#include "zelk_ThreadedTask.h"

#include <QThread>

#include <memory>

inline std::unique_ptr<zelk_ThreadedTaskCore> BusyTask(QObject* context) {
  struct Nothing {};
  auto task = std::make_unique<zelk_ThreadedTask<Nothing, Nothing>>(
      [](Nothing&, Nothing&, const zelk_CancelToken& cancel) {
        while (!cancel.IsCancelled()) QThread::msleep(2);
      },
      [](Nothing&) {}, Nothing{}, context);
  task->StartTask();
  return task;
}
