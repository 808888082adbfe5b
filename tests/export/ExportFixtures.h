#pragma once
// A small document built in code for the export tests: pages by grade,
// sections with their records, students with a number and a name,
// dependent-only records and terms.

#include "PageFixture.h"
#include "SectionRecord.h"
#include "TextUtil.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_IG_Canvas.h"
#include "zelk_PS_SectionData.h"
#include "zelk_PS_Term.h"

#include <QDate>

#include <memory>

namespace ExportTest {

using SectionSpec = PageFixture::SectionRecordSpec;

inline std::shared_ptr<zelk_PS::SectionData> Record(const SectionSpec& spec) {
  return PageFixture::SectionRecord(spec);
}

struct Desk : PageFixture::DocumentPages {
  explicit Desk(const QStringList& grades = {QStringLiteral("7")}) : DocumentPages(grades) {}

  void AddTerm(qint64 id, qint64 yearID, const std::optional<QDate>& first, const std::optional<QDate>& last) {
    document->pTermsLookupDict.Set(
        QString::number(id),
        std::make_shared<zelk_PS::Term>(id, QStringLiteral("T"), QStringLiteral("T"), yearID, first, last));
  }
  // The usual term 3500: 1 August 2025 to 30 June 2026, year 35.
  void AddUsualTerm() { AddTerm(3500, 35, QDate(2025, 8, 1), QDate(2026, 6, 30)); }

  std::shared_ptr<qvlSectionObject> AddSection(const SectionSpec& spec) {
    return PageFixture::AddExpandedBox(*canvas, Record(spec));
  }
  void AddDependent(const SectionSpec& spec) { canvas->AddDependentSection(Record(spec)); }

  static std::shared_ptr<qvlStudentObject> Student(qint64 id, const QString& number, const QString& last,
                                                   const QString& first) {
    auto fields = std::make_shared<TextDictionary>();
    fields->Set(QStringLiteral("STUDENT_NUMBER"), number);
    fields->Set(QStringLiteral("LAST_NAME"), last);
    fields->Set(QStringLiteral("FIRST_NAME"), first);
    return qvlStudentObject::Create(0, 0, id, 1, QStringLiteral("7"), QString(), QString(), fields);
  }
  // Students id, id+1, ... numbered "S<id>", named "L<id>", "F<id>".
  void Fill(qvlSectionObject& section, qint64 firstID, int count) {
    for (int i = 0; i < count; ++i) {
      const qint64 id = firstID + i;
      section.AddObject(
          Student(id, QStringLiteral("S%1").arg(id), QStringLiteral("L%1").arg(id), QStringLiteral("F%1").arg(id)));
    }
  }
};

// The lines of text ended by eol, the last one included (an unended tail
// would be a fault and comes back as a line of its own).
inline QStringList Lines(const QString& text, const QString& eol) {
  QStringList lines = text.split(eol);
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  else
    lines << QStringLiteral("<unended>");
  return lines;
}

}  // namespace ExportTest
