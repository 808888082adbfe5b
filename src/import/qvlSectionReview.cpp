#include "qvlSectionReview.h"

#include "Dictionary.h"
#include "TextUtil.h"
#include "zelk_PS_SectionData.h"
#include "zelk_PS_SectionDataSet.h"

namespace qvlSectionReview {

QString BadSectionsWarning() { return QStringLiteral("Continuing with bad sections may lead to unexpected results."); }

QString BadSectionsExplanation() {
  return QStringLiteral(
      "Sections with dependency loops or missing dependent sections will not be added to the document, and there "
      "could be other unforseen problems. It is advised that you fix these problems in PowerSchool and re-import "
      "before continuing.");
}

void SetSectionsDependentStatus(zelk_PS::SectionDataSet& set) {
  for (const auto& entry : set.Sections())
    if (entry.value && entry.value->IsDependent()) {
      entry.value->SetIsDependent(false);
      entry.value->SetIsChecked(true);
    }
  for (const auto& entry : set.Sections()) {
    if (!entry.value) continue;
    const QString ownKey = entry.value->GetSectionDataKey();
    for (const QString& item : entry.value->DependentSecs().split(u',')) {
      const QStringList parts = Text::Trim(item).split(u'.');
      if (parts.size() != 2 || Text::IsBlank(parts[0]) || Text::IsBlank(parts[1])) continue;
      const SectionPtr named = set.GetSection(parts[0], parts[1]);
      if (!named || Text::Equals(named->GetSectionDataKey(), ownKey)) continue;
      named->SetIsDependent(true);
      named->SetIsChecked(false);
    }
  }
}

void SetSectionsInitialChecks(zelk_PS::SectionDataSet& set, const GradeTest& hasGrade) {
  for (const auto& entry : set.Sections())
    if (entry.value) entry.value->SetIsChecked(!entry.value->IsDependent() && hasGrade(entry.value->GradeLevel()));
}

void CheckAllSections(zelk_PS::SectionDataSet& set) {
  for (const auto& entry : set.Sections())
    if (entry.value) entry.value->SetIsChecked(!entry.value->IsDependent());
}

Tables RebuildTables(zelk_PS::SectionDataSet& set, const zelk_PS::CourseDataArray& courses, const GradeTest& hasGrade,
                     bool showAllGrades, bool showDependentSections) {
  set.MarkBadSections(courses);
  Tables tables;
  Dictionary<bool> listedAsBad;
  auto addBad = [&](const SectionPtr& s) {
    if (!s || s->ProblemStatus() == 0) return;
    const QString key = s->GetSectionDataKey();
    if (listedAsBad.HasKey(key)) return;
    listedAsBad.Set(key, true);
    tables.badSections.push_back(s);
  };
  for (const auto& entry : set.Sections()) {
    const SectionPtr& s = entry.value;
    if (!s) continue;
    const bool hidden = !s->IsChecked() && ((!showAllGrades && !hasGrade(s->GradeLevel())) ||
                                            (!showDependentSections && s->IsDependent()));
    if (!hidden) tables.sections.push_back(s);
    // Only what would be imported is listed: the checked sections and their
    // dependents. A dependency loop counts when one of its sections is
    // checked (its dependents are the rest of the loop) or reached that way.
    if (s->IsChecked()) {
      addBad(s);
      for (const auto& dependent : set.GetDependentSections(s->CourseNumber(), s->SectionNumber(), false).sections)
        addBad(dependent.value);
    }
  }
  return tables;
}

namespace {

// A section number's place in the row order. Plain negative numbers come
// first, by value; then texts that do not begin with a digit 1-9 (leading
// zeros, blanks, punctuation) as text; then texts that begin with one, by
// that leading number and then by the rest as text; then everything else
// as text. Comparing the pairwise rule directly (numbers by value, all else
// as text) would not be one order: 2 < 10 < 10A < 2. The groups keep every
// plain-number pair numeric and every other pair as text except those that
// begin with numbers of different lengths ("9A" before "10A").
struct SectionNumberKey {
  int group = 0;
  qint64 value = 0;  // group 0
  QStringView lead;  // group 2: the leading digits, without leading zeros
  QStringView text;  // groups 1 and 3: the whole; group 2: the rest
};

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

SectionNumberKey KeyOf(const QString& s) {
  SectionNumberKey key;
  key.text = s;
  if (s.startsWith(u'-')) {
    bool ok = false;
    const qint64 v = s.toLongLong(&ok);
    if (ok && QString::number(v) == s) {
      key.group = 0;
      key.value = v;
      return key;
    }
  }
  if (s.isEmpty() || s.front() < u'1') {
    key.group = 1;
  } else if (s.front() <= u'9') {
    qsizetype n = 0;
    while (n < s.size() && IsDigit(s[n])) ++n;
    key.group = 2;
    key.lead = QStringView(s).left(n);
    key.text = QStringView(s).mid(n);
  } else {
    key.group = 3;
  }
  return key;
}

int Sign(qint64 v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace

int CompareSectionNumbers(const QString& a, const QString& b) {
  const SectionNumberKey x = KeyOf(a), y = KeyOf(b);
  if (x.group != y.group) return x.group < y.group ? -1 : 1;
  if (x.group == 0) return x.value < y.value ? -1 : (x.value > y.value ? 1 : 0);
  if (x.group == 2) {
    if (x.lead.size() != y.lead.size()) return x.lead.size() < y.lead.size() ? -1 : 1;
    if (const int c = x.lead.compare(y.lead)) return Sign(c);
  }
  return Sign(x.text.compare(y.text, Qt::CaseInsensitive));
}

bool SectionRowLess(const zelk_PS::SectionData& a, const zelk_PS::SectionData& b) {
  if (const int c = Text::Compare(a.CourseNumber(), b.CourseNumber())) return c < 0;
  return CompareSectionNumbers(a.SectionNumber(), b.SectionNumber()) < 0;
}

}  // namespace qvlSectionReview
