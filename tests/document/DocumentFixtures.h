/*
 * Supplies the test data and the box checks that the document tests share. Student wraps the
 * dictionary from Names in a grade 7 object at the origin, and SectionRecord fills a section with
 * fixed values, so a test spells out just what matters to it. VerifyBoxConsistent and RowTexts
 * read a finished box from position 1 upwards.
 */
#pragma once
// Shared helpers of the document tests: a measuring picture with fixed
// metrics (so sizes are exact numbers), record and object builders, and a
// consistency check of a box.

#include "qvlContainerObject.h"
#include "TestMeasurer.h"
#include "qvlGlobals.h"
#include "qvlStudentObject.h"
#include "TextUtil.h"
#include "MessageRecorder.h"
#include "zelk_PS.h"

#include <QStringList>
#include <QTest>

#include <set>

using RecordingServices = MessageRecorder;

inline std::shared_ptr<TextDictionary> Names(const QString& last, const QString& first, const QString& middle = {},
                                             const QString& number = {}) {
  auto d = std::make_shared<TextDictionary>();
  // A null name leaves its key out, while an empty but non-null one is stored; the middle name and
  // number are left out in both cases.
  if (!last.isNull()) d->Set(QStringLiteral("LAST_NAME"), last);
  if (!first.isNull()) d->Set(QStringLiteral("FIRST_NAME"), first);
  if (!middle.isEmpty()) d->Set(QStringLiteral("MIDDLE_NAME"), middle);
  if (!number.isEmpty()) d->Set(QStringLiteral("STUDENT_NUMBER"), number);
  return d;
}

inline std::shared_ptr<qvlStudentObject> Student(qint64 id, const QString& last, const QString& first, int gender = 1,
                                                 const QString& house = {}, const QString& team = {}) {
  return qvlStudentObject::Create(0, 0, id, gender, QStringLiteral("7"), house, team, Names(last, first));
}

// The enrollment limit is passed as text, like the other record values.
inline std::shared_ptr<zelk_PS::SectionData> SectionRecord(const QString& course, const QString& number,
                                                           const QString& max = QStringLiteral("25")) {
  auto s = std::make_shared<zelk_PS::SectionData>(course, number);
  s->SetExpression(QStringLiteral("1(A)"));
  s->SetRoom(QStringLiteral("104"));
  s->SetTeacherLastFirst(QStringLiteral("Smith, Ann"));
  s->SetMaxEnrollment(max);
  s->SetTermID(QStringLiteral("2700"));
  s->SetCourseName(QStringLiteral("English"));
  return s;
}

// Rows sorted by text, every picked position in range and listed once.
inline void VerifyBoxConsistent(const qvlContainerObject& box) {
  // Starts at the second row to compare it with the one before; equal texts pass, since neither is
  // less than the other.
  for (qint64 n = 2; n <= box.CountContainedObjects(); ++n)
    QVERIFY2(!Text::Less(box.ContainedText(n), box.ContainedText(n - 1)), qPrintable(box.ContainedText(n)));
  std::set<qint64> seen;
  for (qint64 p : box.SelectedPositions()) {
    QVERIFY(p >= 1 && p <= box.CountContainedObjects());
    // The insertion fails when a position is listed twice.
    QVERIFY(seen.insert(p).second);
  }
}

inline QStringList RowTexts(const qvlContainerObject& box) {
  QStringList texts;
  for (qint64 n = 1; n <= box.CountContainedObjects(); ++n) texts << box.GetObject(n)->GetMainDisplayText(1);
  return texts;
}
