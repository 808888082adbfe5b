// The windows of the school of HostileSchool.h show its values as they are
// stored: markup in a name is shown as its characters, never read as rich
// text, in labels, list cells and tool tips alike.

#include "AppTestUtil.h"
#include "HostileSchool.h"
#include "TestRunner.h"
#include "qvlCollapsableContainerObject.h"
#include "qvlRuleCommands.h"
#include "win_EditSection.h"
#include "win_FloatingSectionInfo.h"
#include "win_Main.h"
#include "win_StudentDetails.h"
#include "win_TeamCounts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

namespace {

// What a reader sees of a text in that format: rich text rendered.
QString Seen(const QString& text, Qt::TextFormat format) {
  // Plain text, and automatic text that Qt would not take for rich text, is returned unchanged.
  // Anything else is rendered: "<b>Al</b>" in an automatic label comes back as "Al", so a search
  // for the stored characters then fails.
  if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text))) return text;
  QTextDocument rendered;
  rendered.setHtml(text);
  return rendered.toPlainText();
}

// Everything a window shows in text, as a reader sees it (labels read as
// rich text rendered). A cell whose tool tip shows other than the cell is
// listed in `misread`.
struct Shown {
  // One text per line, in the order read, so that a test can simply search it for a value.
  QString all;
  QStringList misread;

  void Add(const QString& text) { all += text + QLatin1Char('\n'); }
  // Adds the text as a reader sees it and notes a misreading when that differs from what was
  // meant. The note is cut to 80 characters to keep failure messages readable.
  void Expect(const QString& raw, Qt::TextFormat format, const QString& meant) {
    const QString seen = Seen(raw, format);
    Add(seen);
    if (seen != meant) misread << meant.left(80);
  }
  // Collects the texts at the moment of the call and keeps no reference to the window, so the
  // result can be checked after a dialog has closed. Child widgets are searched at any depth,
  // whether visible or not.
  explicit Shown(const QWidget& window) {
    Add(window.windowTitle());
    for (const QLabel* label : window.findChildren<QLabel*>()) Add(Seen(label->text(), label->textFormat()));
    for (const QComboBox* box : window.findChildren<QComboBox*>())
      for (int i = 0; i < box->count(); ++i) Add(box->itemText(i));
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
      const QAbstractItemModel* model = view->model();
      // A view without a model has nothing to read. One directly inside a combo box would repeat
      // the items added above.
      if (!model || qobject_cast<const QComboBox*>(view->parent())) continue;
      for (int c = 0; c < model->columnCount(); ++c) Add(model->headerData(c, Qt::Horizontal).toString());
      // Reads at most 400 rows, and only the top level of a tree, as no parent index is passed.
      for (int r = 0; r < std::min(model->rowCount(), 400); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
          const QModelIndex i = model->index(r, c);
          const QString cell = i.data(Qt::DisplayRole).toString();
          Add(cell);
          const QString tip = i.data(Qt::ToolTipRole).toString();
          // Tool tips choose their format automatically, so the tip is rendered the way Qt would.
          // A cell "<b>Al</b>" with the same raw text as its tip would show "Al" and be listed as
          // misread. Cells without a tip are passed over.
          if (!tip.isEmpty()) Expect(tip, Qt::AutoText, cell);
        }
    }
  }
};

// A macro and not a function, so that the return inside QVERIFY2 leaves the calling test. The
// reference keeps a temporary Shown alive to the end of the block. Misread tips are reported
// first, then the first value that is not shown.
#define VERIFY_SHOWN(shownText, ...)                                                                     \
  do {                                                                                                   \
    const Shown& shown_ = shownText;                                                                     \
    QVERIFY2(shown_.misread.isEmpty(), qPrintable(shown_.misread.join(QStringLiteral(" | "))));          \
    for (const QString& value_ : QStringList{__VA_ARGS__})                                               \
      QVERIFY2(shown_.all.contains(value_), qPrintable(QStringLiteral("not shown: ") + value_.left(60) + \
                                                       QStringLiteral(" in ") + shown_.all.left(3000))); \
  } while (false)

// Finds the first visible top-level window of type W. Hidden ones are passed over, and the result
// is null if there is none, so callers check it before use.
template <class W>
W* TopLevel() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) return found;
  return nullptr;
}

}  // namespace

// The school is imported once, and each test opens the resulting document in a new window, so
// moved students and added rules do not carry over. The tests bring up one window each, or two,
// take its texts as a Shown and look for the stored values in them.
class HostileWindowsTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  // Built once in initTestCase and only read afterwards: the document's path, the error text and
  // the IDs of the students with unusual names.
  HostileSchool::Import m_import;
  std::unique_ptr<win_Main> m_window;
  std::shared_ptr<qvlStudentObject> m_marked;    // the student whose last name is markup
  std::shared_ptr<qvlSectionObject> m_homeRoom;  // a section of the course whose name is markup

 private Q_SLOTS:
  // A failure here makes Qt Test skip the remaining tests, which could not open the document.
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    m_import = HostileSchool::Build(m_dir.path());
    QVERIFY2(m_import.error.isEmpty(), qPrintable(m_import.error));
  }

  void init() {
    auto document = qvlNewDocument();
    QVERIFY(qvlDocumentFile::Open(m_import.document, *document).ok);
    m_window = std::make_unique<win_Main>();
    m_window->SetDocument(std::move(document));
    m_window->show();
    qvlCanvas* canvas = m_window->Canvas();
    const QString marked = HostileSchool::LastNames().at(2);
    // Both are left over from the previous test. The search below stops as soon as m_marked is
    // set, so an old value would keep it from running at all.
    m_marked.reset();
    m_homeRoom.reset();
    for (qint64 p = 1; p <= canvas->CountPages() && !m_marked; ++p)
      for (const auto& s : canvas->GetStudents(p, false, false, false, nullptr))
        if (s->GetField(QStringLiteral("LAST_NAME"), false) == marked) {
          m_marked = s;
          // The student's page becomes the current one; the rest of the setup and the tests work
          // on that page.
          m_window->Canvas()->SetCurrentPage(p, false);
        }
    QVERIFY(m_marked);
    // The import puts students into groups; the hostile ones are taken out,
    // loose on the canvas, to be picked and opened alone.
    const qint64 page = canvas->GetCurrentPage();
    qint64 y = 10;
    for (qint64 layer : {qint64(qvlCanvas::kGroupsLayer), qint64(qvlCanvas::kSectionsLayer)})
      for (qint64 i = 1; i <= canvas->CountObjects(page, layer); ++i)
        if (auto box = std::dynamic_pointer_cast<qvlContainerObject>(canvas->GetObject(page, layer, i)))
          for (const auto& object : box->ContainedObjects(false))
            if (auto s = std::dynamic_pointer_cast<qvlStudentObject>(object);
                s && m_import.names.count(s->GetStudentID())) {
              // The student leaves its box before being added to the canvas, so it is never in
              // both places.
              box->RemoveObject(box->PositionOf(s.get()));
              // Puts the students in a column at x 2000. The step is added before use, so they
              // land at y 50, 90, 130 and so on.
              s->Move(2000, y += 40);
              canvas->AddStudent(s, zelk_IG_Canvas::kDoNotNotify);
            }
    // Looks on the current page only, so the section found is on the same page as the marked
    // student.
    for (const auto& s : canvas->GetSectionsForCurrentPage())
      if (s->GetCourseNumber() == QStringLiteral("HRK")) m_homeRoom = s;
    QVERIFY(m_homeRoom);
  }

  // Closes the window before the next init opens the document again.
  void cleanup() { m_window.reset(); }

  void countsShowTheHouse() {
    ShellRecorder rec;
    QVERIFY(m_window->HandleMenuItem(QStringLiteral("ViewShowHouseCounts")));
    auto* counts = TopLevel<win_TeamCounts>();
    QVERIFY(counts);
    // A negative row means that the house is not listed under its exact name.
    QVERIFY(counts->FindRowWithName(HostileSchool::House()) >= 0);
    VERIFY_SHOWN(Shown(*counts), HostileSchool::House());
  }

  void sectionInformationShowsCourseTeacherAndStudents() {
    ShellRecorder rec;
    // The marked student into the home-room section, so that the section
    // lists the student.
    m_homeRoom->AddObject(m_marked);
    auto info = std::make_unique<win_FloatingSectionInfo>();
    // The canvas is given only the section, not this window, so the window has to be open before
    // the update.
    info->show();
    m_window->Canvas()->UpdateSectionInfoWindow(m_homeRoom);
    VERIFY_SHOWN(Shown(*info), HostileSchool::CourseName(), HostileSchool::Stored(HostileSchool::LastNames().at(2)));
  }

  void detailsAndEditorsShowTheValues() {
    ShellRecorder rec;
    std::optional<Shown> details;
    // The texts are taken while the dialog is open. If it never opens, the optional stays empty
    // and the check below fails.
    win_StudentDetails::SetResponder([&](win_StudentDetails& d) { details.emplace(d); });
    // The double click acts on what is selected, so the selection comes first.
    m_window->Canvas()->SelectObjectAndMakeVisible(m_marked, false, false);
    m_window->DoDoubleClick();
    // The responder refers to a local variable and is removed as soon as it has been used.
    win_StudentDetails::SetResponder({});
    QVERIFY(details);
    VERIFY_SHOWN(*details, HostileSchool::Stored(HostileSchool::LastNames().at(2)), HostileSchool::House(),
                 HostileSchool::Stored(HostileSchool::FirstName()));

    std::optional<Shown> editor;
    win_EditSection::SetResponder([&](win_EditSection& e) {
      editor.emplace(e);
      // Cancels the editor, so the section is left unchanged.
      return false;
    });
    m_window->Canvas()->SelectObjectAndMakeVisible(m_homeRoom, false, false);
    m_window->DoDoubleClick();
    win_EditSection::SetResponder({});
    QVERIFY(editor);
    VERIFY_SHOWN(*editor, HostileSchool::CourseName(), HostileSchool::TeacherLastName());
  }

  // The message box itself (no test responder): a message and its
  // explanation quoting a name that looks like markup.
  void messagesQuoteTheValues() {
    const QString name = HostileSchool::Stored(HostileSchool::LastNames().at(2));
    zelk_Dialog dialog(QStringLiteral("Student ") + name + QStringLiteral(" was not moved."),
                       QStringLiteral("The section of ") + name + QStringLiteral("\nis full."));
    std::optional<Shown> shown;
    // ShowModalForButton blocks until the box closes. The timer fires inside the box's own event
    // loop, reads the texts and closes it, which lets the call return.
    QTimer::singleShot(0, [&shown] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box) return;
      shown.emplace(*box);
      box->close();
    });
    dialog.ShowModalForButton();
    QVERIFY(shown);
    // The explanation is checked only up to its line break.
    VERIFY_SHOWN(*shown, QStringLiteral("Student ") + name + QStringLiteral(" was not moved."),
                 QStringLiteral("The section of ") + name);
  }

  void rulesWindowShowsTheStudents() {
    ShellRecorder rec;
    qvlCanvas* canvas = m_window->Canvas();
    // The student whose name is markup, and the one whose name is
    // bidirectional controls.
    std::vector<std::shared_ptr<qvlStudentObject>> pair{m_marked};
    for (const auto& s : canvas->GetStudents(canvas->GetCurrentPage(), false, false, false, nullptr))
      if (s->GetField(QStringLiteral("LAST_NAME"), false) == HostileSchool::LastNames().at(4)) pair.push_back(s);
    // Both students must be on the current page; this is checked before pair[1] is used.
    QCOMPARE(pair.size(), size_t(2));
    canvas->SelectObjectAndMakeVisible(pair[0], false, false);
    canvas->AddObjectToSelection(pair[1], 1, 1);
    // The rule is made from the two selected students and is what the Placement Rules window then
    // has to list.
    QVERIFY(m_window->HandleMenuItem(QStringLiteral("StudentsKeepSelectedApart")));
    QVERIFY(m_window->HandleMenuItem(QStringLiteral("StudentsPlacementRules")));
    // The window is looked up by its title among the visible top-level windows.
    QWidget* rules = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == QStringLiteral("Placement Rules")) rules = w;
    QVERIFY(rules);
    QStringList names;
    for (const auto& s : pair) names << HostileSchool::Stored(s->GetField(QStringLiteral("LAST_NAME"), false));
    VERIFY_SHOWN(Shown(*rules), names[0], names[1]);
  }
};

QVL_TEST_CLASS(HostileWindowsTest)
#include "tst_HostileWindows.moc"
