#pragma once
// A clock the tests move by hand, so gestures are timed to the tick: the
// settling after a press and the throttling of drags. Installed for the
// life of the object.

#include "zelk_IG_Tool.h"

class FakeClock final : public zelk_IG_Clock {
 public:
  FakeClock() { Install(this); }
  ~FakeClock() override { Install(nullptr); }
  qint64 Ticks() const override { return qint64(us / 1e6 * 60); }
  double Microseconds() const override { return us; }
  void Advance(double milliseconds) { us += milliseconds * 1000; }
  double us = 1e9;
};
