/*
 * Supplies the steps the commands have in common: opening and saving a document with its messages,
 * finding a page by name, turning a comparison word into its code, and selecting students. Page
 * lookups answer 0 for no page, while OpenDocument answers -1 for success, so callers test each in
 * its own way. SelectStudents works on a page number found beforehand and leaves its result in the
 * canvas. CliServices takes over the message service for as long as it lives and then puts the
 * earlier one back.
 */
#include "CliDocument.h"

#include "TextUtil.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocumentFile.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_PS_FieldGroupingOption.h"

#include <QFileInfo>
#include <QTextStream>

#include <map>

namespace Cli {

int OpenDocument(const QString& path, qvlDocument& document, Streams s, qvlDocumentFileText::ChecksumState* checksum) {
  const auto read = qvlDocumentFile::ReadFile(path);
  if (checksum) *checksum = read.parsed.checksum;
  // The read result goes on untested, so a failure to read and a failure to build are both
  // reported from the outcome below. The checksum was handed out before this, so the caller has it
  // after a failure too.
  const auto outcome = qvlDocumentFile::BuildDocument(read, document);
  if (outcome.ok) {
    if (!outcome.checksumMessage.isEmpty()) s.err << outcome.checksumMessage << '\n';
    if (!outcome.rulesMessage.isEmpty()) s.err << outcome.rulesMessage << '\n';
    return -1;
  }
  s.err << (outcome.message.isEmpty() ? qvlDocumentFileText::FormatProblemMessage() : outcome.message) << '\n'
        << qvlDocumentFileText::LoadProblemMessage() << '\n';
  return 2;
}

int SaveDocument(const qvlDocument& document, const QString& path, Streams s) {
  const auto saved = qvlDocumentFile::Save(document, path);
  if (saved.ok) return 0;
  s.err << (saved.message.isEmpty() ? qvlDocumentFileText::SaveProblemMessage() : saved.message) << '\n'
        << QStringLiteral("The file \"%1\" could not be written: %2")
               .arg(QFileInfo(path).absoluteFilePath(), saved.reason)
        << '\n';
  return 2;
}

qint64 FindPage(const qvlCanvas& canvas, const QString& name) {
  // Page numbers start at 1, which leaves 0 free for no match; of two pages with the same name the
  // lower number wins.
  for (qint64 p = 1; p <= canvas.CountPages(); ++p)
    if (const auto page = canvas.GetDocumentPage(p); page && Text::Equals(page->GetName(), name)) return p;
  return 0;
}

std::optional<qint64> ComparisonNamed(const QString& word) {
  using zelk_PS::FieldGroupingOption;
  struct Op {
    const char* word;
    qint64 type;
  };
  static const Op ops[] = {
      {"eq", FieldGroupingOption::kEqualTo},      {"ne", FieldGroupingOption::kNotEqualTo},
      {"gt", FieldGroupingOption::kGreaterThan},  {"ge", FieldGroupingOption::kGreaterThanOrEqualTo},
      {"lt", FieldGroupingOption::kLessThan},     {"le", FieldGroupingOption::kLessThanOrEqualTo},
      {"between", FieldGroupingOption::kInRange}, {"not-between", FieldGroupingOption::kNotInRange}};
  for (const Op& op : ops)
    if (word == QLatin1String(op.word)) return op.type;
  return std::nullopt;
}

qint64 FindNamedPage(const qvlCanvas& canvas, const QString& name, Streams s) {
  const qint64 page = FindPage(canvas, name);
  if (page < 1) s.err << QStringLiteral("There is no page named \"%1\".").arg(name) << '\n';
  return page;
}

qint64 GoToPage(qvlCanvas& canvas, const QString& name, Streams s) {
  const qint64 page = FindNamedPage(canvas, name, s);
  if (page >= 1) canvas.SetCurrentPage(page, false);
  return page;
}

qint64 SelectStudents(qvlCanvas& canvas, qint64 page, const QString& which, Streams s) {
  canvas.UnselectAllObjects(false, false);
  std::vector<std::shared_ptr<qvlCollapsableContainerObject>> boxes;
  for (qint64 layer : {qvlCanvas::kSectionsLayer, qvlCanvas::kGroupsLayer})
    for (qint64 n = 1; n <= canvas.CountObjects(page, layer); ++n)
      if (auto box = std::dynamic_pointer_cast<qvlCollapsableContainerObject>(canvas.GetObject(page, layer, n))) {
        box->UnselectAllObjects();
        boxes.push_back(box);
      }
  const bool unassigned = which == QLatin1String("unassigned");
  std::map<qint64, bool> wanted;
  if (!unassigned)
    for (const QString& id : which.split(QLatin1Char(','), Qt::SkipEmptyParts)) wanted[Text::ToInt64(id)] = false;
  qint64 selected = 0;
  // Also marks the ID as found and counts the student, so it has to be the last test in the
  // conditions below, after the object proved to be a student.
  const auto take = [&](const qvlStudentObject& student) {
    if (unassigned) {
      ++selected;
      return true;
    }
    const auto it = wanted.find(student.GetStudentID());
    if (it == wanted.end()) return false;
    it->second = true;
    ++selected;
    return true;
  };
  for (qint64 n = 1; n <= canvas.CountObjects(page, qvlCanvas::kStudentsLayer); ++n)
    if (auto student = canvas.GetStudentForPage(page, n); student && take(*student))
      canvas.AddObjectToSelection(student, 1, 1);
  for (const auto& box : boxes) {
    // Students in a section are already assigned; a group is still searched, as its students have
    // no section yet.
    if (unassigned && std::dynamic_pointer_cast<qvlSectionObject>(box)) continue;
    for (qint64 n = 1; n <= box->CountContainedObjects(); ++n)
      if (auto student = std::dynamic_pointer_cast<qvlStudentObject>(box->GetObject(n)); student && take(*student))
        box->SelectObject(student.get());
  }
  // The map runs in ID order, so the lowest ID not found is reported, and it alone. Students found
  // before stay selected, but -1 tells the caller to stop.
  for (const auto& [id, found] : wanted)
    if (!found) {
      s.err << QStringLiteral("There is no student with the ID %1 on this page.").arg(id) << '\n';
      return -1;
    }
  return selected;
}

// The current service is stored before Install replaces it; the destructor puts it back, so nested
// instances must end in reverse order.
CliServices::CliServices(QTextStream& err) : m_err(err), m_previous(&UserServices::Instance()) { Install(this); }

CliServices::~CliServices() { Install(m_previous); }

void CliServices::ShowMessage(const QString& message) { m_err << message << '\n'; }

}  // namespace Cli
