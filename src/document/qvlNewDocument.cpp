/*
 * Builds a document, handing it a factory that makes its canvas.
 */
#include "qvlNewDocument.h"

#include "qvlCanvas.h"
#include "qvlDocument.h"

std::unique_ptr<qvlDocument> qvlNewDocument() {
  return std::make_unique<qvlDocument>([] { return zelk_IG_Canvas::New<qvlCanvas>(); });
}
