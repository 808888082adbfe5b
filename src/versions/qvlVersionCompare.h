#pragma once
// The comparison of two versions (either may be the document as it
// stands): page by page, the students who moved, the sections whose values
// differ with their change list, the sections and students found in one
// only, the placement rules added or removed, and the counts of the balance fields' values per section in each.
// The text goes to the text-report window or quorvel-cli; the form is
// described in docs/versions.md.

#include "qvlVersion.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class qvlDocument;

namespace qvlVersions {

// The version a name stands for: the document as it stands for the word
// CurrentName(), else the version of that name; null (with the message)
// when there is none.
std::shared_ptr<const qvlVersion> VersionNamed(const qvlDocument& document, const QString& name, QString* message);

// The balance fields the comparison counts when none are chosen.
QStringList DefaultCountFields();

struct Comparison {
  struct Student {
    qint64 id = 0;
    QString name;    // as the document knows the student; "id N" when it does not
    QString number;  // the student number
  };
  struct Move {
    Student student;
    QString from, to;  // a section key, group "NAME", or loose
  };
  struct OnlyStudent {
    Student student;
    QString place;
  };
  struct ChangedSection {
    QString key;
    QString changes;  // the admin report's change lines
  };
  struct SectionCounts {
    QString key;
    QString field;
    QString a, b;  // "F 2, M 1", "-" where the section is not
  };
  struct Page {
    QString name;
    std::vector<Move> moved;
    std::vector<ChangedSection> changedSections;
    QStringList sectionsOnlyA, sectionsOnlyB;
    std::vector<OnlyStudent> studentsOnlyA, studentsOnlyB;
    std::vector<SectionCounts> counts;
  };

  // A placement rule kept by one side only: its number in that side's list
  // (from 1) and what it says.
  struct Rule {
    qint64 n = 0;
    QString text;
  };

  QString nameA, nameB;
  std::vector<Page> pages;
  std::vector<Rule> rulesOnlyA, rulesOnlyB;

  QString Text() const;
  QJsonObject Json() const;
};

// Compares a with b; students are named and their field values read from
// the document (the deleted students included).
Comparison Compare(const qvlDocument& document, const qvlVersion& a, const qvlVersion& b,
                   const QStringList& countFields = DefaultCountFields());

QString ComparisonTitle(const QString& nameA, const QString& nameB);

}  // namespace qvlVersions
