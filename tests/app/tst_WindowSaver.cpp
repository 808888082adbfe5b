// Storing a dialog's control values in a property list and setting them back:
// every kind of control, through the file text, with exclusions, control
// arrays, values of the wrong kind, and password fields that never reach the
// list.

#include "PrefsTestUtil.h"
#include "TestRunner.h"
#include "zelk_WindowSaver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A model that shows rows and refuses every change.
class ReadOnlyModel final : public QAbstractListModel {
 public:
  // A list has no rows below a row, so a valid parent gets 0. Top level has two rows, "fixed 0"
  // and "fixed 1". setData and the row insert and remove calls stay at Qt's defaults, which return
  // false.
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }
  QVariant data(const QModelIndex& index, int role) const override {
    return role == Qt::DisplayRole ? QVariant(QStringLiteral("fixed %1").arg(index.row())) : QVariant();
  }
};

// Builds a control the way the saver will look it up: by object name, plus an index property for
// members of a control array. The parent must already have a layout, since it is used unchecked.
template <class W>
W* Add(QWidget* parent, const char* name, int index = -1) {
  // The parent owns the widget, so callers keep plain pointers and never delete them.
  auto* w = new W(parent);
  w->setObjectName(QString::fromLatin1(name));
  // Index 0 is a real array member; only the default -1 means "not in an array", and then the
  // property is not set at all.
  if (index >= 0) w->setProperty(zelk_WindowSaver::kIndexProperty, index);
  parent->layout()->addWidget(w);
  return w;
}

// A dialog holding one control of every kind, plus things that are no
// controls to store.
struct Dialog {
  // Owns every widget below through Qt parenting; the pointers are valid for as long as the dialog
  // lives.
  QDialog window;
  QLineEdit* name;
  QLineEdit* password;
  QCheckBox* remember;
  QRadioButton* radioA;
  QRadioButton* radioB;
  QPushButton* toggle;
  QToolButton* bold;
  QPushButton* ok;
  QSlider* volume;
  QComboBox* when;
  QComboBox* server;
  QListWidget* list;
  QTableWidget* table;
  QTreeWidget* tree;
  QTableView* standardView;
  // The three models are members because setModel does not take ownership. They are destroyed
  // before window, which Qt's views allow: a view drops a model that is destroyed.
  QStandardItemModel standard;
  QListView* stringsView;
  QStringListModel strings;
  QListView* fixedView;
  ReadOnlyModel fixed;
  QCheckBox* days[3];
  QSpinBox* count;
  QLineEdit* dotted;

  // The order of the Add calls matters: the test of stored keys expects them in this order.
  Dialog() {
    // Must come first, as Add puts each control into this layout.
    window.setLayout(new QVBoxLayout);
    name = Add<QLineEdit>(&window, "tf_Name");
    password = Add<QLineEdit>(&window, "tf_Password");
    password->setEchoMode(QLineEdit::Password);
    remember = Add<QCheckBox>(&window, "cb_Remember");
    // The radio buttons get their own parent, which makes them exclusive between themselves, and
    // puts two stored controls one level below the window.
    auto* group = Add<QGroupBox>(&window, "gb_Choice");
    group->setLayout(new QVBoxLayout);
    radioA = Add<QRadioButton>(group, "rb_A");
    radioB = Add<QRadioButton>(group, "rb_B");
    radioA->setChecked(true);
    toggle = Add<QPushButton>(&window, "bb_Toggle");
    toggle->setCheckable(true);
    bold = Add<QToolButton>(&window, "tb_Bold");
    bold->setCheckable(true);
    ok = Add<QPushButton>(&window, "b_OK");
    volume = Add<QSlider>(&window, "sl_Volume");
    volume->setRange(0, 100);
    when = Add<QComboBox>(&window, "pop_When");
    when->addItems({"Daily", "Weekly", "Monthly", "Never"});
    server = Add<QComboBox>(&window, "cmb_Server");
    // Editable, so that its text can be something that is in none of its rows.
    server->setEditable(true);
    server->addItems({"alpha", "beta"});
    list = Add<QListWidget>(&window, "lb_Items");
    table = Add<QTableWidget>(&window, "tbl_Grid");
    // Only columns are set up here. A fresh dialog has no rows, so restored rows must be created,
    // not just filled.
    table->setColumnCount(2);
    tree = Add<QTreeWidget>(&window, "tree_Rows");
    tree->setColumnCount(2);
    standardView = Add<QTableView>(&window, "tv_Standard");
    standard.setColumnCount(2);
    standardView->setModel(&standard);
    stringsView = Add<QListView>(&window, "lv_Strings");
    stringsView->setModel(&strings);
    fixedView = Add<QListView>(&window, "lv_Fixed");
    fixedView->setModel(&fixed);
    // All three share one object name and differ only in the index property, giving the keys
    // cb_Day.0 to cb_Day.2.
    for (int i = 0; i < 3; ++i) days[i] = Add<QCheckBox>(&window, "cb_Day", i);
    count = Add<QSpinBox>(&window, "sb_Count");
    Add<QLabel>(&window, "l_Info")->setText(QStringLiteral("not a value"));
    // The full stop in this name could be taken for the one that separates an array name from its
    // index.
    dotted = Add<QLineEdit>(&window, "tf_v1.2");
  }

  // A second set of values, different from the defaults in every control.
  void Fill() {
    name->setText(QStringLiteral("Lakeside"));
    password->setText(QStringLiteral("s3cret-pw"));
    remember->setChecked(true);
    // Also unchecks radioA, because the two share a parent.
    radioB->setChecked(true);
    toggle->setChecked(true);
    bold->setChecked(true);
    volume->setValue(42);
    when->setCurrentIndex(2);
    // Changes the edit text only: "gamma.example" is not added to the rows alpha and beta.
    server->setEditText(QStringLiteral("gamma.example"));
    list->addItems({"one", "two"});
    // Rows must exist before setItem, which ignores a cell outside the table. Cell (1, 0) is left
    // without an item on purpose, to cover an empty cell.
    table->setRowCount(2);
    table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("r0c0")));
    table->setItem(0, 1, new QTableWidgetItem(QStringLiteral("r0c1")));
    table->setItem(1, 1, new QTableWidgetItem(QStringLiteral("r1c1")));
    tree->addTopLevelItem(new QTreeWidgetItem(QStringList{"t0", "u0"}));
    tree->addTopLevelItem(new QTreeWidgetItem(QStringList{"t1", "u1"}));
    standard.appendRow({new QStandardItem(QStringLiteral("s0")), new QStandardItem(QStringLiteral("x0"))});
    strings.setStringList({"p", "q", "r"});
    days[1]->setChecked(true);
    count->setValue(7);
    dotted->setText(QStringLiteral("dot"));
  }

  // Reads the display text of the top-level rows through the model, so it serves item widgets and
  // plain views alike. A cell without an item gives empty text: row 1 of the filled table becomes
  // "|r1c1".
  QStringList Rows(QAbstractItemView* view) const {
    QStringList out;
    const QAbstractItemModel* m = view->model();
    for (int r = 0; r < m->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
      out << cells.join(QLatin1Char('|'));
    }
    return out;
  }

  // Every value a person could see, one line per control.
  QStringList State() const {
    // Positions count: the round trip test patches entries by number. Entry 1 is the password, 15
    // the read-only view, 16 to 18 the days and 19 the spin box, so a control added in between
    // shifts those numbers.
    QStringList s;
    s << name->text() << password->text() << QString::number(remember->isChecked())
      << QString::number(radioA->isChecked()) << QString::number(radioB->isChecked())
      << QString::number(toggle->isChecked()) << QString::number(bold->isChecked()) << QString::number(volume->value())
      << QString::number(when->currentIndex()) << server->currentText() << Rows(list).join(';') << Rows(table).join(';')
      << Rows(tree).join(';') << Rows(standardView).join(';') << Rows(stringsView).join(';')
      << Rows(fixedView).join(';');
    for (QCheckBox* d : days) s << QString::number(d->isChecked());
    s << QString::number(count->value()) << dotted->text();
    return s;
  }
};

// The list as the file holds it, read back.
zelk_PropertyList ThroughFile(const zelk_PropertyList& plist) { return zelk_PropertyList(plist.GetXMLString()); }

// Keeps the list's own order, so comparing the result checks the order of the entries as well as
// their presence.
QStringList Keys(const zelk_PropertyList& plist) {
  QStringList keys;
  for (qsizetype i = 0; i < plist.Count(); ++i) keys << plist.GetKey(i);
  return keys;
}

}  // namespace

// Each test builds its own dialogs, so no control state passes from one to the next. A slot ending
// in _data supplies the rows for the slot of the same name.
class tst_WindowSaver : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void storesEveryKindUnderItsKeyInWindowOrder() {
    Dialog d;
    d.Fill();
    const zelk_PropertyList plist = zelk_WindowSaver::CreatePlist(&d.window);
    // Missing here on purpose are the password field, the plain push button, the group box, the
    // spin box and the label. The radio buttons appear where their group box stands in the window.
    QCOMPARE(Keys(plist), QStringList({"tf_Name", "cb_Remember", "rb_A", "rb_B", "bb_Toggle", "tb_Bold", "sl_Volume",
                                       "pop_When", "cmb_Server", "lb_Items", "tbl_Grid", "tree_Rows", "tv_Standard",
                                       "lv_Strings", "lv_Fixed", "cb_Day.0", "cb_Day.1", "cb_Day.2", "tf_v1.2"}));
    QCOMPARE(plist.GetItem("tf_Name")->GetTypeAsString(), QStringLiteral("string"));
    QCOMPARE(plist.GetItemAsString("tf_Name"), QStringLiteral("Lakeside"));
    QCOMPARE(plist.GetItem("cb_Remember")->GetTypeAsString(), QStringLiteral("boolean"));
    QCOMPARE(plist.GetItemAsString("rb_A"), QStringLiteral("false"));
    QCOMPARE(plist.GetItemAsString("rb_B"), QStringLiteral("true"));
    QCOMPARE(plist.GetItem("sl_Volume")->GetTypeAsString(), QStringLiteral("integer"));
    QCOMPARE(plist.GetItemAsString("sl_Volume"), QStringLiteral("42"));
    // A popup is stored by its text, not by its row number 2.
    QCOMPARE(plist.GetItemAsString("pop_When"), QStringLiteral("Monthly"));
    QCOMPARE(plist.GetItemAsString("cmb_Server"), QStringLiteral("gamma.example"));
    QCOMPARE(plist.GetItemAsString("cb_Day.1"), QStringLiteral("true"));
    // A table row holds every column, an empty cell as empty text.
    QCOMPARE(Describe(plist.GetItem("tbl_Grid")),
             QStringList({"root: array", "  0: array", "    0: string r0c0", "    1: string r0c1", "  1: array",
                          "    0: string ", "    1: string r1c1"}));
  }

  void roundTripThroughTheFileRestoresEveryKind() {
    Dialog source;
    source.Fill();
    // Going through the XML text shows that value types and nested rows survive being written and
    // parsed, not just being held in memory.
    const zelk_PropertyList plist = ThroughFile(zelk_WindowSaver::CreatePlist(&source.window));

    Dialog target;
    // Three old rows against two stored ones: appending, or overwriting without removing the
    // surplus, would leave a stale row behind.
    target.list->addItems({"stale1", "stale2", "stale3"});
    QVERIFY(zelk_WindowSaver::SetControlsFromPlist(&target.window, &plist));
    // The target should equal the source except for three entries, which are replaced below by
    // what a dialog without those values shows.
    QStringList expected = source.State();
    expected[1] = QString();                                 // the password stays empty
    expected[15] = target.Rows(target.fixedView).join(';');  // read-only: as it was
    expected[19] = QStringLiteral("0");                      // the spin box is no stored kind
    QCOMPARE(target.State(), expected);
    // Spelled out, because comparing two dialogs alone would also pass if both tables were empty.
    QCOMPARE(target.Rows(target.table), QStringList({"r0c0|r0c1", "|r1c1"}));
    QCOMPARE(target.Rows(target.tree), QStringList({"t0|u0", "t1|u1"}));
  }

  void anUnchosenPopupRowAndAnEmptyListRoundTrip() {
    Dialog source;
    // No row chosen is stored as empty text, and that must come back as -1 rather than as the
    // first row.
    source.when->setCurrentIndex(-1);
    const zelk_PropertyList plist = ThroughFile(zelk_WindowSaver::CreatePlist(&source.window));
    QCOMPARE(plist.GetItemAsString("pop_When"), QString());
    Dialog target;
    // The target starts with values everywhere, so the -1 and the empty lists below can only come
    // from the restore.
    target.Fill();
    zelk_WindowSaver::SetControlsFromPlist(&target.window, &plist);
    QCOMPARE(target.when->currentIndex(), -1);
    QCOMPARE(target.list->count(), 0);
    QCOMPARE(target.table->rowCount(), 0);
  }

  void aCheckBoxColumnStaysOneWhenRowsAreRestored() {
    Dialog d;
    auto* item = new QListWidgetItem(QStringLiteral("old"), d.list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Qt draws a check box only for an item that has a check state; the flag by itself shows none.
    item->setCheckState(Qt::Checked);
    zelk_PropertyList plist;
    // Even a list of one column is stored as rows of cells, so each text is wrapped in an array of
    // its own.
    auto rows = std::make_shared<zelk_ArrayProperty>();
    for (const char* text : {"a", "b"}) {
      auto cells = std::make_shared<zelk_ArrayProperty>();
      cells->Append(text);
      rows->Append(cells);
    }
    plist.Add("lb_Items", rows);
    zelk_WindowSaver::SetControlsFromPlist(&d.window, &plist);
    // One old row becomes two, so the second has no earlier item of its own, yet it must be
    // checkable too.
    QCOMPARE(d.list->count(), 2);
    for (int i = 0; i < 2; ++i) {
      QVERIFY(d.list->item(i)->flags().testFlag(Qt::ItemIsUserCheckable));
      QCOMPARE(d.list->item(i)->checkState(), Qt::Unchecked);
    }
    QCOMPARE(d.list->item(1)->text(), QStringLiteral("b"));
  }

  void exclusions_data() {
    QTest::addColumn<QString>("exclusions");
    QTest::addColumn<QStringList>("left");  // keys neither stored nor restored
    QTest::newRow("none") << QString() << QStringList();
    // Names are matched without regard to case, blanks around them are dropped and empty parts
    // between commas are skipped.
    QTest::newRow("blanks and case") << " TF_name , sl_Volume,, " << QStringList({"tf_Name", "sl_Volume"});
    // The bare array name excludes every member, although FindControl finds nothing under that
    // same name.
    QTest::newRow("a whole array") << "cb_Day" << QStringList({"cb_Day.0", "cb_Day.1", "cb_Day.2"});
    QTest::newRow("a list and a popup") << "lb_Items,pop_When" << QStringList({"lb_Items", "pop_When"});
  }
  void exclusions() {
    QFETCH(QString, exclusions);
    QFETCH(QStringList, left);
    Dialog source;
    source.Fill();
    const QStringList all = Keys(zelk_WindowSaver::CreatePlist(&source.window));
    const zelk_PropertyList stored = zelk_WindowSaver::CreatePlist(&source.window, exclusions);
    QStringList expectedKeys = all;
    // Removing from the full key list keeps the order, so the comparison also shows that
    // exclusions do not reorder the rest.
    for (const QString& key : left) expectedKeys.removeAll(key);
    QCOMPARE(Keys(stored), expectedKeys);

    // Restoring from a full list leaves the excluded controls as they are.
    const zelk_PropertyList full = zelk_WindowSaver::CreatePlist(&source.window);
    Dialog target;
    zelk_WindowSaver::SetControlsFromPlist(&target.window, &full, exclusions);
    const zelk_PropertyList after = zelk_WindowSaver::CreatePlist(&target.window);
    Dialog fresh;
    // The values of a dialog nobody touched: what an excluded control in target must still hold.
    const zelk_PropertyList untouched = zelk_WindowSaver::CreatePlist(&fresh.window);
    for (const QString& key : all) {
      const QString expected = left.contains(key) ? untouched.GetItemAsString(key) : full.GetItemAsString(key);
      QCOMPARE(after.GetItemAsString(key), expected);
    }
  }

  void findControl_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("found");  // the found control's key, or empty for none
    QTest::newRow("plain name") << "tf_Name"
                                << "tf_Name";
    // The result carries the control's own spelling, not the one asked for.
    QTest::newRow("name in other case") << "TF_NAME"
                                        << "tf_Name";
    QTest::newRow("array member") << "cb_Day.1"
                                  << "cb_Day.1";
    // The index is compared as a number, so "02" finds member 2.
    QTest::newRow("index with a leading zero") << "CB_DAY.02"
                                               << "cb_Day.2";
    QTest::newRow("index out of range") << "cb_Day.3" << QString();
    QTest::newRow("array name alone") << "cb_Day" << QString();
    QTest::newRow("index not a number") << "cb_Day.x" << QString();
    QTest::newRow("negative index") << "cb_Day.-1" << QString();
    QTest::newRow("index on a plain control") << "tf_Name.0" << QString();
    // The ending "2" looks like an index, but the control bearing the whole name must be found.
    QTest::newRow("name holding a full stop") << "tf_v1.2"
                                              << "tf_v1.2";
    QTest::newRow("two full stops") << "a.b.c" << QString();
    // This is Qt's own line edit inside the spin box. It is a QLineEdit below the window, so a
    // search by type alone would pick it up.
    QTest::newRow("inner part of a spin box") << "qt_spinbox_lineedit" << QString();
    QTest::newRow("empty") << QString() << QString();
  }
  void findControl() {
    QFETCH(QString, key);
    QFETCH(QString, found);
    Dialog d;
    // The rows that expect nothing rely on KeyFor giving an empty key for a null control.
    QCOMPARE(zelk_WindowSaver::KeyFor(zelk_WindowSaver::FindControl(&d.window, key)), found);
  }

  void valuesOfAnotherKindAreIgnored() {
    Dialog d;
    d.Fill();
    // Taken after Fill, so most values differ from the defaults and a reset would show up as
    // clearly as a wrong conversion.
    const QStringList before = d.State();
    zelk_PropertyList plist;
    plist.Add("tf_Name", 5);
    // Text, not a boolean. The box is checked, so converting the value would uncheck it.
    plist.Add("cb_Remember", "false");
    // radioA is unchecked here, so reading 1 as true would show.
    plist.Add("rb_A", 1);
    plist.Add("sl_Volume", "7");
    plist.Add("pop_When", false);
    plist.Add("cmb_Server", 3.5);
    plist.Add("lb_Items", "one");
    auto flat = std::make_shared<zelk_ArrayProperty>();
    flat->Append("not a row");
    // An array, but its entry is text where a row should be an array of cells.
    plist.Add("tbl_Grid", flat);
    auto mixed = std::make_shared<zelk_ArrayProperty>();
    auto row = std::make_shared<zelk_ArrayProperty>();
    // The shape is right this time, rows holding cells, but the cell is a number instead of text.
    row->Append(1);
    mixed->Append(row);
    plist.Add("tree_Rows", mixed);
    plist.Add("cb_Day.1", "yes");
    plist.Add("b_OK", true);        // a plain push button has no value
    plist.Add("l_Info", "text");    // nor has a label
    plist.Add("sb_Count", 9);       // nor, here, a spin box
    plist.Add("nobody", "at all");  // no control of that name
    // True even though nothing was applied: the result does not report ignored entries.
    QVERIFY(zelk_WindowSaver::SetControlsFromPlist(&d.window, &plist));
    QCOMPARE(d.State(), before);
    // State() leaves this button out, so it needs its own check.
    QVERIFY(!d.ok->isChecked());
  }

  void passwordFieldsAreNeverStoredNorRestored_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("password") << int(QLineEdit::Password);
    QTest::newRow("no echo") << int(QLineEdit::NoEcho);
    QTest::newRow("password echo on edit") << int(QLineEdit::PasswordEchoOnEdit);
  }
  void passwordFieldsAreNeverStoredNorRestored() {
    QFETCH(int, mode);
    Dialog d;
    d.password->setEchoMode(QLineEdit::EchoMode(mode));
    d.password->setText(QStringLiteral("s3cret-pw"));
    zelk_PropertyList plist;
    // An entry already in the list must be removed by the update, not merely left unwritten.
    plist.Add("tf_Password", "left by an older version");
    QVERIFY(zelk_WindowSaver::UpdatePlist(&d.window, &plist));
    QVERIFY(!plist.HasKey("tf_Password"));
    // Searches the whole text, so the password would also be noticed under some other key.
    QVERIFY(!plist.GetXMLString().contains(QStringLiteral("s3cret")));

    // Put back by hand, since the update above removed it and the restore needs something to
    // refuse.
    plist.Add("tf_Password", "restored?");
    zelk_WindowSaver::SetControlsFromPlist(&d.window, &plist);
    QCOMPARE(d.password->text(), QStringLiteral("s3cret-pw"));
  }

  void throughThePreferencesFile() {
    PrefsFolders f;
    RecordingServices rec;
    {
      // The inner block ends this object's life before the file is read, so the second one below
      // has to get its values from disk.
      zelk_Preferences prefs(QStringLiteral("t.prefs.plist"), QStringLiteral("t"), f.folders);
      // A setting that has nothing to do with the window, to show that storing the controls keeps
      // other entries.
      prefs.SetIntegerPref("DisplayNameFontSize", 14);
      Dialog d;
      d.Fill();
      QVERIFY(prefs.SetPrefsFromWindow(&d.window, QStringLiteral("cmb_Server")));
      QVERIFY(prefs.Save());
    }
    const QByteArray onDisk = PrefsFolders::Read(f.Primary("t", "t.prefs.plist"));
    QVERIFY(onDisk.contains("Lakeside"));
    QVERIFY(!onDisk.contains("s3cret"));
    QVERIFY(!onDisk.contains("gamma"));

    zelk_Preferences prefs(QStringLiteral("t.prefs.plist"), QStringLiteral("t"), f.folders);
    QCOMPARE(prefs.GetIntegerPref("DisplayNameFontSize"), 14);
    Dialog restored;
    QVERIFY(prefs.SetWindowFromPrefs(&restored.window));
    QCOMPARE(restored.name->text(), QStringLiteral("Lakeside"));
    QCOMPARE(restored.when->currentText(), QStringLiteral("Monthly"));
    QCOMPARE(restored.Rows(restored.stringsView), QStringList({"p", "q", "r"}));
    QVERIFY(restored.days[1]->isChecked());
    // Excluded when stored, so it keeps its start value: the first row added to an empty combo box
    // becomes current.
    QCOMPARE(restored.server->currentText(), QStringLiteral("alpha"));
    QVERIFY(!prefs.SetPrefsFromWindow(nullptr));
    QVERIFY(!prefs.SetWindowFromPrefs(nullptr));
    // Covers the two refused null calls as well: they return false without a message.
    QVERIFY(rec.messages.isEmpty());
  }

  void setPopup_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    // An exact match wins over an earlier row that differs only in case: "A" gives row 1, not row
    // 0.
    QTest::newRow("exact") << "A" << 1;
    QTest::newRow("exact lower") << "a" << 0;
    // With no exact match, case is ignored and "B" finds "b".
    QTest::newRow("other case only") << "B" << 2;
    QTest::newRow("none") << "c" << -1;
    QTest::newRow("empty") << QString() << -1;
  }
  void setPopup() {
    QFETCH(QString, text);
    QFETCH(int, row);
    QComboBox popup;
    popup.addItems({"a", "A", "b"});
    // Starts with a row chosen, so the cases expecting -1 show that an unmatched text clears the
    // choice instead of leaving it.
    popup.setCurrentIndex(2);
    zelk_WindowSaver::SetPopup(&popup, text);
    QCOMPARE(popup.currentIndex(), row);
  }

  void withoutAWindowOrAListNothingHappens() {
    Dialog d;
    zelk_PropertyList plist;
    QVERIFY(!zelk_WindowSaver::UpdatePlist(nullptr, &plist));
    QVERIFY(!zelk_WindowSaver::UpdatePlist(&d.window, nullptr));
    QVERIFY(!zelk_WindowSaver::SetControlsFromPlist(&d.window, nullptr));
    QVERIFY(!zelk_WindowSaver::SetControlsFromPlist(nullptr, &plist));
    QCOMPARE(plist.Count(), 0);
    QVERIFY(!zelk_WindowSaver::FindControl(nullptr, "tf_Name"));
    // There is no result to compare; the call only has to return.
    zelk_WindowSaver::SetPopup(nullptr, "x");
  }
};

QVL_TEST_CLASS(tst_WindowSaver)
#include "tst_WindowSaver.moc"
