// Writes an example document: make_example_document OUT.qvrl [students]

#include "ExampleDocument.h"
#include "qvlDocumentFile.h"
#include "qvlGlobals.h"

#include <QGuiApplication>

#include <cstdio>

// Generates an example document in memory and saves it under the path in the first argument; the
// exit code is 0 when saved, 1 when saving failed and 2 when no path was given.
int main(int argc, char** argv) {
  // Must come before the application object, which picks its platform plugin on construction.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_example_document OUT.qvrl [students]\n");
    return 2;
  }
  qvlGlobals::Initialize();
  qvlGlobals::ObjectInternalPositions::ResetPositionCalculations();
  const int students = argc > 2 ? std::atoi(argv[2]) : 480;
  auto document = MakeExampleDocument(students, 12, 6, 8, QStringLiteral("Lakeside Middle School"));
  const auto outcome = qvlDocumentFile::Save(*document, QString::fromLocal8Bit(argv[1]));
  if (!outcome.ok) {
    std::fprintf(stderr, "%s\n", qPrintable(outcome.message));
    return 1;
  }
  return 0;
}
