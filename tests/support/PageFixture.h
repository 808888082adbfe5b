#pragma once
// Document canvases built in code, as the tests of the commands and the
// benchmarks start them: pages by grade label, expanded section boxes,
// numbered groups, and the settled state before a command runs.

#include <QStringList>

#include <memory>
#include <vector>

class qvlCanvas;
class qvlDocument;
class qvlGroupObject;
class qvlSectionObject;
namespace zelk_PS {
class SectionData;
}

namespace PageFixture {

// A page per grade label, its name and its grades alike, after the pages
// the canvas has.
void AddGradePages(qvlCanvas& canvas, const QStringList& grades);

// A canvas of its own, open at width by height, with a page per grade
// label; the first page is current.
std::unique_ptr<qvlCanvas> NewCanvas(const QStringList& grades, int width = 1200, int height = 900);

// A new document, made after the text metrics were fixed (see
// TestMeasurer.h), with a page per grade label; the canvas is not opened.
struct DocumentPages {
  explicit DocumentPages(const QStringList& grades);
  DocumentPages(DocumentPages&&) noexcept;
  DocumentPages& operator=(DocumentPages&&) noexcept;
  ~DocumentPages();
  std::unique_ptr<qvlDocument> document;
  qvlCanvas* canvas = nullptr;
};

// An expanded box for record at (x, y) on the current page, added without
// notifying.
std::shared_ptr<qvlSectionObject> AddExpandedBox(qvlCanvas& canvas, std::shared_ptr<zelk_PS::SectionData> record,
                                                 qint64 x = 0, qint64 y = 0);

// Groups "Group 1" to "Group count" on page 1, at x, top, top + step, ...
std::vector<std::shared_ptr<qvlGroupObject>> AddNumberedGroups(qvlCanvas& canvas, int count, qint64 x, qint64 top,
                                                               qint64 step);

// Once the page is built: sizes worked out, nothing to undo, the students
// counted, nothing changed.
void Settle(qvlCanvas& canvas);

}  // namespace PageFixture
