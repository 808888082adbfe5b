// Module-level helpers: gender text, date reading and writing, term id
// conversion, course lookup and the module's exception.

#include "TestRunner.h"
#include "zelk_PS_CourseData.h"
#include "zelk_PS_Exceptions.h"
#include "zelk_PS_ResultCursor.h"
#include "zelk_PS_Shared.h"

#include <QTest>

#include <optional>

using namespace zelk_PS;

// QTest::addColumn and QFETCH handle a column's type through Qt's metatype system, so this
// declaration stands before the date tables that use std::optional<QDate> as a column.
Q_DECLARE_METATYPE(std::optional<QDate>)

class tst_SchoolShared : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Values read from the database are kept on one line.
  void valuesOnOneLine_data() {
    // Each row below is one run of valuesOnOneLine, which fetches the columns by these names and
    // types; a column renamed here must be renamed in its QFETCH too.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Smith"
                           << "Smith";
    QTest::newRow("tab inside") << "van\tDyke"
                                << "van Dyke";
    // Whitespace is replaced one for one and not collapsed, so two tabs leave two spaces.
    QTest::newRow("two tabs") << "a\t\tb"
                              << "a  b";
    QTest::newRow("LF") << "one\ntwo"
                        << "one two";
    QTest::newRow("CR") << "one\rtwo"
                        << "one two";
    // CR directly followed by LF counts as a single break and gives one space. The reverse order
    // in the next row is two separate breaks and gives two.
    QTest::newRow("CR LF is one break") << "one\r\ntwo"
                                        << "one two";
    QTest::newRow("LF CR is two") << "one\n\rtwo"
                                  << "one  two";
    // Nothing is trimmed: a tab or break at either end still becomes a space.
    QTest::newRow("at the ends") << "\tx\n"
                                 << " x ";
    QTest::newRow("other controls stay") << "a\u0001b"
                                         << "a\u0001b";
    // This character takes two UTF-16 units in a QString; both must survive while the tab after
    // them is replaced.
    QTest::newRow("beyond the BMP") << "\U0001F600\t!"
                                    << "\U0001F600 !";
    QTest::newRow("empty") << ""
                           << "";
  }
  void valuesOnOneLine() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(zelk_PS::ResultCursor::OneLine(text), expected);
  }
  void genderToString_data();
  void genderToString();
  void dateFromString_data();
  void dateFromString();
  void stringForPowerSchoolImport_data();
  void stringForPowerSchoolImport();
  void convertTermID_data();
  void convertTermID();
  void courseArrayHasCourse();
  void exceptionsCarryTheirMessage();
};

void tst_SchoolShared::genderToString_data() {
  // The column is a plain int so that rows can also pass values outside the two named genders,
  // which all have to give "O".
  QTest::addColumn<int>("gender");
  QTest::addColumn<QString>("expected");
  QTest::newRow("male") << int(kGenderMale) << "M";
  QTest::newRow("female") << int(kGenderFemale) << "F";
  QTest::newRow("zero is other") << 0 << "O";
  QTest::newRow("three is other") << 3 << "O";
  QTest::newRow("negative is other") << -1 << "O";
}

void tst_SchoolShared::genderToString() {
  QFETCH(int, gender);
  QFETCH(QString, expected);
  QCOMPARE(Gender_ToString(gender), expected);
}

void tst_SchoolShared::dateFromString_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<std::optional<QDate>>("expected");
  const std::optional<QDate> none;
  // Slashed dates are read month first: 8/25/17 is 25 August.
  QTest::newRow("US two-digit year") << "8/25/17" << std::optional<QDate>(QDate(2017, 8, 25));
  QTest::newRow("US year above 69 is 19xx") << "1/2/70" << std::optional<QDate>(QDate(1970, 1, 2));
  // The two-digit years turn over between 69 and 70: 69 gives 2069, while 70 in the row above
  // gives 1970.
  QTest::newRow("US year 69 is 20xx") << "12/31/69" << std::optional<QDate>(QDate(2069, 12, 31));
  QTest::newRow("US year 00") << "3/4/00" << std::optional<QDate>(QDate(2000, 3, 4));
  QTest::newRow("US four-digit year") << "8/25/1999" << std::optional<QDate>(QDate(1999, 8, 25));
  QTest::newRow("SQL date") << "2017-08-25" << std::optional<QDate>(QDate(2017, 8, 25));
  // The time after the space is dropped and only the day is kept.
  QTest::newRow("SQL date with time") << "2017-08-25 13:45:00" << std::optional<QDate>(QDate(2017, 8, 25));
  QTest::newRow("SQL leap day") << "2016-02-29" << std::optional<QDate>(QDate(2016, 2, 29));
  QTest::newRow("dotted form") << "25.08.2017" << none;
  QTest::newRow("empty") << "" << none;
  QTest::newRow("two fields") << "8/25" << none;
  QTest::newRow("four fields") << "1/2/3/4" << none;
  // QDate has no year 0, so this text has the right shape but names no valid day.
  QTest::newRow("SQL year zero") << "0000-01-01" << none;
  QTest::newRow("month out of range") << "2017-13-01" << none;
  // A day past the end of its month is refused, not carried over into March.
  QTest::newRow("day out of range") << "2/30/2017" << none;
  QTest::newRow("not numbers") << "aa-bb-cc" << none;
}

void tst_SchoolShared::dateFromString() {
  QFETCH(QString, text);
  QFETCH(std::optional<QDate>, expected);
  // An empty optional and one holding an invalid QDate are not equal, so the rows expecting none
  // demand a result without any value.
  QCOMPARE(DateFromString(text), expected);
}

// Dates added here must lie in 1970 to 2069, because the test also reads the text back. 31
// December 1969 would be written with year 69 and come back as 2069.
void tst_SchoolShared::stringForPowerSchoolImport_data() {
  QTest::addColumn<std::optional<QDate>>("date");
  QTest::addColumn<QString>("expected");
  QTest::newRow("no leading zeros") << std::optional<QDate>(QDate(2017, 8, 25)) << "8/25/17";
  // Month and day lose their leading zero but the year keeps two digits: 2005 becomes 05.
  QTest::newRow("single digits") << std::optional<QDate>(QDate(2005, 1, 2)) << "1/2/05";
  QTest::newRow("two-digit month and day") << std::optional<QDate>(QDate(1999, 12, 31)) << "12/31/99";
  QTest::newRow("missing") << std::optional<QDate>() << "";
}

void tst_SchoolShared::stringForPowerSchoolImport() {
  QFETCH(std::optional<QDate>, date);
  QFETCH(QString, expected);
  QCOMPARE(StringForPowerSchoolImport(date), expected);
  // What PowerSchool is given must read back as the same day.
  if (date) QCOMPARE(DateFromString(expected), date);
}

void tst_SchoolShared::convertTermID_data() {
  // Tells a null dictionary pointer apart from a dictionary without entries, which give different
  // results when a default is set.
  QTest::addColumn<bool>("hasMapping");
  QTest::addColumn<QStringList>("mapping");  // key, value, key, value...
  QTest::addColumn<QString>("defaultTermID");
  QTest::addColumn<QString>("expected");
  QTest::newRow("no mapping, no default") << false << QStringList() << ""
                                          << "2701";
  QTest::newRow("no mapping, default") << false << QStringList() << "2800"
                                       << "2800";
  // With an empty dictionary the ID comes back unchanged and the default is not used. The default
  // applies when there is no dictionary, or when one with entries lacks the ID, as in the row
  // "unmapped falls back to default".
  QTest::newRow("empty mapping ignores default") << true << QStringList() << "2800"
                                                 << "2701";
  QTest::newRow("mapped") << true << QStringList{"2701", "2801"} << ""
                          << "2801";
  QTest::newRow("mapped wins over default") << true << QStringList{"2701", "2801"} << "2800"
                                            << "2801";
  QTest::newRow("unmapped falls back to default") << true << QStringList{"2702", "2802"} << "2800"
                                                  << "2800";
  QTest::newRow("unmapped without default") << true << QStringList{"2702", "2802"} << ""
                                            << "2701";
}

void tst_SchoolShared::convertTermID() {
  QFETCH(bool, hasMapping);
  QFETCH(QStringList, mapping);
  QFETCH(QString, defaultTermID);
  QFETCH(QString, expected);
  TextDictionary dict;
  // Takes the list two at a time: {"2701", "2801"} sets one entry, from 2701 to 2801. The bound i
  // + 1 keeps mapping[i + 1] inside the list.
  for (qsizetype i = 0; i + 1 < mapping.size(); i += 2) dict.Set(mapping[i], mapping[i + 1]);
  QCOMPARE(ConvertTermID(QStringLiteral("2701"), hasMapping ? &dict : nullptr, defaultTermID), expected);
}

void tst_SchoolShared::courseArrayHasCourse() {
  // Null entries stand before and between the courses, so the lookup has to step over them to
  // reach either one.
  CourseDataArray courses{nullptr, std::make_shared<CourseData>("1", "ENG101", "English"), nullptr,
                          std::make_shared<CourseData>("2", "MAT200", "Maths")};
  QVERIFY(CourseArrayHasCourse(QStringLiteral("ENG101"), courses));
  // Course numbers match regardless of case: mat200 finds MAT200.
  QVERIFY(CourseArrayHasCourse(QStringLiteral("mat200"), courses));
  QVERIFY(!CourseArrayHasCourse(QStringLiteral("SCI300"), courses));
  QVERIFY(!CourseArrayHasCourse(QStringLiteral("ENG101"), CourseDataArray{}));
}

void tst_SchoolShared::exceptionsCarryTheirMessage() {
  const QString message = QStringLiteral("Connexion refusée");
  bool caught = false;
  try {
    // Thrown as the derived type and caught below by reference to the base, which keeps the whole
    // object. The accented letter shows that what() carries the message as UTF-8.
    throw Exceptions::DatabaseOperationException(message);
  } catch (const Exceptions::Core& e) {
    caught = true;
    QCOMPARE(e.Message(), message);
    QCOMPARE(QString::fromUtf8(e.what()), message);
  }
  QVERIFY2(caught, "a database failure must be catchable as the module's core exception");
}

QVL_TEST_CLASS(tst_SchoolShared)
#include "tst_SchoolShared.moc"
