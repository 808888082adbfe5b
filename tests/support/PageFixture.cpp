/*
 * Builds canvases through a few plain calls made in turn: a canvas or a document with its pages
 * comes first, boxes and groups are then added with kDoNotNotify, and Settle runs last, over
 * everything added. DocumentPages keeps the document together with a plain pointer to the canvas
 * taken from it.
 */
#include "PageFixture.h"

#include "TestMeasurer.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlGroupObject.h"
#include "qvlNewDocument.h"
#include "qvlSectionObject.h"
#include "zelk_IG_Canvas.h"

namespace PageFixture {

void AddGradePages(qvlCanvas& canvas, const QStringList& grades) {
  for (const QString& g : grades) canvas.AddPage(std::make_shared<qvlCanvasPage>(g, g));
}

std::unique_ptr<qvlCanvas> NewCanvas(const QStringList& grades, int width, int height) {
  auto canvas = zelk_IG_Canvas::New<qvlCanvas>();
  canvas->Open(width, height);
  AddGradePages(*canvas, grades);
  canvas->SetCurrentPage(1, false);
  return canvas;
}

namespace {

std::unique_ptr<qvlDocument> NewDocumentWithFixedMetrics() {
  // Must come before qvlNewDocument, and a function lets both run inside the constructor's
  // initializer list.
  UseFixedMeasurer();
  return qvlNewDocument();
}

}  // namespace

// document is declared before canvas, so it is already made when canvas is taken from it.
DocumentPages::DocumentPages(const QStringList& grades)
    : document(NewDocumentWithFixedMetrics()), canvas(static_cast<qvlCanvas*>(document->Canvas())) {
  AddGradePages(*canvas, grades);
}

// These are defined here because deleting a qvlDocument needs its full type, which the header only
// names.
DocumentPages::DocumentPages(DocumentPages&&) noexcept = default;
DocumentPages& DocumentPages::operator=(DocumentPages&&) noexcept = default;
DocumentPages::~DocumentPages() = default;

std::shared_ptr<qvlSectionObject> AddExpandedBox(qvlCanvas& canvas, std::shared_ptr<zelk_PS::SectionData> record,
                                                 qint64 x, qint64 y) {
  auto box = qvlSectionObject::Create(x, y, std::move(record));
  box->SetExpanded(true);
  canvas.AddSection(box, zelk_IG_Canvas::kDoNotNotify);
  return box;
}

std::vector<std::shared_ptr<qvlGroupObject>> AddNumberedGroups(qvlCanvas& canvas, int count, qint64 x, qint64 top,
                                                               qint64 step) {
  std::vector<std::shared_ptr<qvlGroupObject>> groups;
  for (int g = 0; g < count; ++g) {
    // With top 20 and step 100, "Group 3" has g = 2 and stands at 220.
    groups.push_back(qvlGroupObject::Create(x, top + g * step, QStringLiteral("Group %1").arg(g + 1)));
    canvas.AddGroup(groups.back(), 1, zelk_IG_Canvas::kDoNotNotify);
  }
  return groups;
}

void Settle(qvlCanvas& canvas) {
  canvas.UpdateDimensionsForAllObjects();
  canvas.ClearUndoCenter();
  canvas.InitializeStudentSanityCount();
  // Last, so a change mark left by the calls above is cleared too.
  canvas.SetDirty(false);
}

}  // namespace PageFixture
