#pragma once
// Start-up measurement for the benchmarks: when QVL_STARTUP_PROBE_T0 holds a
// CLOCK_MONOTONIC time in nanoseconds (taken by the launcher just before it
// started the program), the first paint of the watched widget prints the
// milliseconds since then and ends the program. Without it, nothing happens.

class QWidget;

namespace StartupProbe {

bool IsArmed();
// Reports at the widget's first paint; what names the moment in the output.
void ReportWhenPainted(QWidget* widget, const char* what);

}  // namespace StartupProbe
