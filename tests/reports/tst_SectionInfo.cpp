// The section information: the stats of one field (values in the order
// first met, "<blank>" for empty ones, the alias as label, gender letters),
// several fields, the identity with and without hidden details, the student
// list with its colours, the report, the modes and the chosen fields' text.

#include "ReportFixtures.h"
#include "TestRunner.h"
#include "qvlGlobals.h"
#include "qvlSectionInfo.h"

#include <QTest>

using namespace ReportTest;
using namespace qvlReports;

namespace {

// The value goes straight into the student's dictionary of other fields, so OtherFieldsChanged has
// to follow the Set. Callers hand the student to a section only after both steps.
std::shared_ptr<qvlStudentObject> WithField(qint64 id, int gender, const QString& field, const QString& value) {
  auto s = Desk::Student(id, gender);
  s->OtherFields()->Set(field, value);
  s->OtherFieldsChanged();
  return s;
}

}  // namespace

// Qt Test runs each private slot as a test of its own. A slot that needs a section builds a new
// Desk, so no slot depends on what another one added or on the order they run in.
class SectionInfoTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Values are compared trimmed and without regard to case: " a " joins "A", which keeps the
  // spelling met first and reaches 2, while two spaces count as "<blank>". The padded field name
  // is trimmed as well, both for the lookup and in the heading.
  void statsOfOneField() {
    Desk desk;
    auto section = desk.AddSection(QStringLiteral("ENG"), {}, {}, QStringLiteral("25"));
    section->AddObject(WithField(1, 1, QStringLiteral("ETHNICITY"), QStringLiteral("A")));
    section->AddObject(WithField(2, 2, QStringLiteral("ETHNICITY"), QStringLiteral("  ")));
    section->AddObject(WithField(3, 2, QStringLiteral("ETHNICITY"), QStringLiteral(" a ")));
    QCOMPARE(AddStatInfoForField(QStringLiteral(" ETHNICITY "), section.get(), false, nullptr),
             QStringLiteral("ETHNICITY\n"
                            "     A : 2\n"
                            "     <blank> : 1\n"));
    // An alias replaces only the heading. The lookup still uses the real field name, so comparing
    // the first line is enough here.
    TextDictionary aliases;
    aliases.Set(QStringLiteral("ETHNICITY"), QStringLiteral("Background"));
    QCOMPARE(AddStatInfoForField(QStringLiteral("ETHNICITY"), section.get(), false, &aliases).section('\n', 0, 0),
             QStringLiteral("Background"));
    // With no field name or no section the answer is empty text, without even a heading.
    QCOMPARE(AddStatInfoForField(QString(), section.get(), false, nullptr), QString());
    QCOMPARE(AddStatInfoForField(QStringLiteral("ETHNICITY"), nullptr, false, nullptr), QString());
  }

  void statsOfSeveralFieldsAndGender() {
    Desk desk;
    auto section = desk.AddSection(QStringLiteral("ENG"), {}, {}, QStringLiteral("25"));
    section->AddObject(Desk::Student(1, 1, QStringLiteral("Red")));
    section->AddObject(Desk::Student(2, 2, QStringLiteral("Blue")));
    // Gender 7 is neither 1 (M) nor 2 (F), so it is counted under "O".
    section->AddObject(Desk::Student(3, 7, QStringLiteral("Red")));
    // In a next-year document the scheduling house is read for its field.
    QCOMPARE(BuildStats(section.get(), QStringLiteral("GENDER, SCHED_NEXTYEARHOUSE"), true, nullptr),
             QStringLiteral("GENDER\n"
                            "     M : 1\n"
                            "     F : 1\n"
                            "     O : 1\n"
                            "\n"
                            "SCHED_NEXTYEARHOUSE\n"
                            "     Red : 2\n"
                            "     Blue : 1\n"
                            "\n"));
    // A blank field list yields no text at all, not a stray empty line.
    QCOMPARE(BuildStats(section.get(), QStringLiteral("  "), true, nullptr), QString());
    QCOMPARE(BuildStats(nullptr, QStringLiteral("GENDER"), true, nullptr), QString());
  }

  // The students are added as 2, 1, 3, yet the list and the report give 1, 2, 3, so the output
  // does not follow the order of adding. Gender 0 gets the colour for other and the letter "O", as
  // 7 does above.
  void identityStudentsAndReport() {
    Desk desk;
    auto section = desk.AddSection(QStringLiteral("ENG"), {}, {}, QStringLiteral("25"));
    section->SetMaskedSectionLabel(QStringLiteral("Class 1"));
    section->AddObject(Desk::Student(2, 2));
    section->AddObject(Desk::Student(1, 1));
    section->AddObject(Desk::Student(3, 0));

    const auto shown = GetSectionIdentity(section.get(), false);
    QCOMPARE(shown.courseAndSection, QStringLiteral("ENG.1"));
    QCOMPARE(shown.courseName, QStringLiteral("ENG course"));
    // Hiding details swaps the course and section for the masked label and empties the course
    // name.
    const auto hidden = GetSectionIdentity(section.get(), true);
    QCOMPARE(hidden.courseAndSection, QStringLiteral("Class 1"));
    QCOMPARE(hidden.courseName, QString());
    // Without a section the identity is a dash, so a caller need not check for null first.
    QCOMPARE(GetSectionIdentity(nullptr, false).courseAndSection, QStringLiteral("-"));

    const auto lines = BuildStudentList(section.get());
    QCOMPARE(lines.size(), size_t(3));
    QCOMPARE(lines[0].text, QStringLiteral("Last1,First1"));
    QCOMPARE(lines[0].color, qvlGlobals::pSectionTextColorMale);
    QCOMPARE(lines[1].color, qvlGlobals::pSectionTextColorFemale);
    QCOMPARE(lines[2].color, qvlGlobals::pSectionTextColorOther);

    // Hidden details affect the heading only: the students' names are still written. The blank
    // lines are part of the expected layout, and one of those after the stats belongs to the
    // GENDER block itself.
    QCOMPARE(BuildSectionInfoReport(section.get(), QStringLiteral("GENDER"), false, true, nullptr),
             QStringLiteral("Class 1\n"
                            "\n"
                            "\n"
                            "\n"
                            "GENDER\n"
                            "     M : 1\n"
                            "     F : 1\n"
                            "     O : 1\n"
                            "\n"
                            "\n"
                            "\n"
                            "Last1,First1\n"
                            "Last2,First2\n"
                            "Last3,First3\n"));
  }

  void modesAndFieldTexts() {
    QCOMPARE(GetModeNameFromMode(2), QStringLiteral("Show Stats and Students (Horizontally)"));
    QCOMPARE(GetModeNameFromMode(7), QStringLiteral("Show Stats"));
    QCOMPARE(GetModeFromName(QStringLiteral("Show Stats and Students (Vertically)")), 3);
    // An unknown name falls back to mode 0 instead of reporting an error.
    QCOMPARE(GetModeFromName(QStringLiteral("Show Everything")), 0);
    QCOMPARE(JoinSelectedFields({QStringLiteral(" GENDER "), QString(), QStringLiteral("HOUSE"), QStringLiteral(" ")}),
             QStringLiteral("GENDER,HOUSE"));
    // Blank parts are dropped, so the empty middle part and the trailing comma leave two fields.
    // The parentheses around the expected list keep the macro from splitting it at its comma.
    QCOMPARE(SplitSelectedFields(QStringLiteral("GENDER, ,HOUSE,")),
             (QStringList{QStringLiteral("GENDER"), QStringLiteral("HOUSE")}));
  }
};

QVL_TEST_CLASS(SectionInfoTest)
#include "tst_SectionInfo.moc"
