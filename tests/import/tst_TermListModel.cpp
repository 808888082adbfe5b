// The term lists of the import: newest school year first, a border under
// each year's last term, clicks that select whole school years, the date
// range of a selection, and sorting that keeps a view's selection.

#include "TestRunner.h"
#include "qvlTermListModel.h"
#include "zelk_PS_Term.h"
#include "zelk_PS_TermSet.h"

#include <QItemSelectionModel>
#include <QTest>

namespace {

// The school year comes from the id by integer division: 2702 / 100 and 2700 / 100 both give 27,
// while 2801 / 100 gives 28. An id must follow this pattern to land in the intended year.
std::shared_ptr<zelk_PS::Term> MakeTerm(qint64 id, const QString& name, QDate first, QDate last) {
  return std::make_shared<zelk_PS::Term>(id, name, name.left(2), id / 100, first, last);
}

// Two school years given oldest first and out of order.
std::vector<std::shared_ptr<zelk_PS::Term>> TwoYears() {
  // A "Year" term begins on the same day as its "Semester 1", so the first day alone cannot settle
  // the order that the tests expect.
  return {MakeTerm(2702, "Semester 2", QDate(2018, 1, 20), QDate(2018, 6, 10)),
          MakeTerm(2801, "Semester 1", QDate(2018, 8, 25), QDate(2019, 1, 19)),
          MakeTerm(2700, "Year", QDate(2017, 8, 25), QDate(2018, 6, 10)),
          MakeTerm(2802, "Semester 2", QDate(2019, 1, 20), QDate(2019, 6, 12)),
          MakeTerm(2701, "Semester 1", QDate(2017, 8, 25), QDate(2018, 1, 19)),
          MakeTerm(2800, "Year", QDate(2018, 8, 25), QDate(2019, 6, 12))};
}

// Lists the ids in the order of the given rows, so a comparison also checks the order. Each row
// must exist, since the result of TermAt is used without a null check.
QStringList Ids(const qvlTermListModel& model, const std::vector<int>& rows) {
  QStringList ids;
  for (int row : rows) ids << model.TermAt(row)->ID_String();
  return ids;
}

}  // namespace

class tst_TermListModel : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void newestYearFirstWithBorders() {
    qvlTermListModel model;
    model.SetTerms(TwoYears());
    QCOMPARE(Ids(model, {0, 1, 2, 3, 4, 5}), QStringList({"2800", "2801", "2802", "2700", "2701", "2702"}));
    QList<bool> borders;
    for (int row = 0; row < 6; ++row) borders << model.HasYearBorderBelow(row);
    // Row 2 holds 2802, the last term of the newer year. Row 5 ends the older year but has no
    // border, since no further year follows it.
    QCOMPARE(borders, QList<bool>({false, false, true, false, false, false}));
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("TermID"));
    QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("LastDay"));
    QCOMPARE(Ids(model, model.NewestYearRows()), QStringList({"2800", "2801", "2802"}));
  }

  void clicksSelectSchoolYears_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("click");
    QTest::addColumn<QStringList>("after");
    // The click kinds travel through an int column, so the enum needs no registration as a Qt
    // metatype. They are turned back into eClick at the call.
    const int replace = qvlTermListModel::kReplace, add = qvlTermListModel::kAdd, toggle = qvlTermListModel::kToggle;
    // In the default order rows 0 to 2 hold 2800 to 2802 and rows 3 to 5 hold 2700 to 2702. Row 4
    // is therefore 2701, and its whole year replaces the selected 2800.
    QTest::newRow("plain click takes the year")
        << QStringList{"2800"} << 4 << replace << QStringList{"2700", "2701", "2702"};
    QTest::newRow("shift adds the year") << QStringList{"2801"} << 5 << add
                                         << QStringList{"2801", "2700", "2701", "2702"};
    // Row 1 is 2801, which is selected, so the three terms of its year go. 2701 belongs to the
    // other year and stays.
    QTest::newRow("command on a selected row removes the year")
        << QStringList{"2800", "2801", "2802", "2701"} << 1 << toggle << QStringList{"2701"};
    QTest::newRow("command on an unselected row changes nothing")
        << QStringList{"2801"} << 4 << toggle << QStringList{"2801"};
    // The model has six rows, so row 9 does not exist. Even a replacing click must then leave the
    // selection as it was.
    QTest::newRow("a click past the rows changes nothing")
        << QStringList{"2801"} << 9 << replace << QStringList{"2801"};
  }
  void clicksSelectSchoolYears() {
    QFETCH(QStringList, before);
    QFETCH(int, row);
    QFETCH(int, click);
    QFETCH(QStringList, after);
    qvlTermListModel model;
    model.SetTerms(TwoYears());
    std::vector<int> selected;
    // Collects the rows in ascending order, whatever the order of the names in the test data.
    for (int r = 0; r < model.rowCount(); ++r)
      if (before.contains(model.TermAt(r)->ID_String())) selected.push_back(r);
    QCOMPARE(Ids(model, model.SelectionAfterClick(selected, row, qvlTermListModel::eClick(click))), after);
  }

  void dateRangeOfASelection() {
    qvlTermListModel model;
    model.SetTerms(TwoYears());
    // A null set is valid input and stands for an empty selection.
    QCOMPARE(qvlTermListModel::DateRangeText(nullptr), QStringLiteral("(No Selection)"));
    // Terms in the set are counted from 1. Although row 2 is passed first, the first term of the
    // set must be row 1, which is 2801.
    const auto set = model.BuildTermSet({2, 1});  // 2802, 2801: row order, earliest to latest
    QCOMPARE(set->Term(1)->ID_String(), QStringLiteral("2801"));
    // The range runs from the first day of 2801 to the last day of 2802. The expected text uses
    // the system locale, so the test does not depend on the date format of the machine.
    const QString expected =
        QStringLiteral("Date Range: ") + QLocale::system().toString(QDate(2018, 8, 25), QLocale::ShortFormat) +
        QStringLiteral(" - ") + QLocale::system().toString(QDate(2019, 6, 12), QLocale::ShortFormat);
    QCOMPARE(qvlTermListModel::DateRangeText(set.get()), expected);
  }

  // Sorting by another column moves the selection with its terms.
  void sortingKeepsTheSelection() {
    qvlTermListModel model;
    model.SetTerms(TwoYears());
    // QItemSelectionModel tracks its rows through persistent indexes. The selection can follow a
    // sort only if the model updates those indexes when it moves its terms.
    QItemSelectionModel selection(&model);
    // The Rows flag selects every column of the row. Without it selectedRows() would leave the row
    // out, because it returns only fully selected rows.
    selection.select(model.index(4, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);  // 2701
    model.sort(qvlTermListModel::kFirstDay, Qt::DescendingOrder);
    // 2802 starts on 20 January 2019, the latest first day of the six terms.
    QCOMPARE(Ids(model, {0}), QStringList({"2802"}));
    const QModelIndexList rows = selection.selectedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(model.TermAt(rows.front().row())->ID_String(), QStringLiteral("2701"));
    model.sort(qvlTermListModel::kTermID, Qt::AscendingOrder);
    // Ascending by TermID is not plain numeric order: the newer year still comes first, so 2800 is
    // at the top and 2702 at the bottom.
    QCOMPARE(Ids(model, {0, 5}), QStringList({"2800", "2702"}));
  }
};

QVL_TEST_CLASS(tst_TermListModel)
#include "tst_TermListModel.moc"
