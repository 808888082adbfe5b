// The preferences window and the command around it: 25 named colour pickers
// and two font sizes, a preview that repaints, Save/Cancel/Defaults, and the
// stored choices reaching the file and the document look.

#include "PreferencesActions.h"
#include "PrefsTestUtil.h"
#include "Quorvel_Prefs.h"
#include "TestRunner.h"
#include "qvlGlobals.h"
#include "win_Preferences.h"

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {

// Measures in proportion to the size, so new sizes give new measurements.
class SizeMeasurer final : public qvlTextMeasurer {
 public:
  // The width is the size times the number of characters, whatever the font name, so one character
  // is as wide as the font size: 12 at size 12 and 20 at size 20. The character widths checked in
  // storingChoicesSavesAndAppliesThem are these exact numbers.
  double TextWidth(const QString&, int size, const QString& text) override { return double(size) * text.size(); }
  double TextHeight(const QString&, int size) override { return size + 3; }
  double TextAscent(const QString&, int size) override { return size; }
};

// Colour k of the settings text set to a recognisable value.
QString ColoursWith(int k, const QString& colour) {
  // Fields are split at single spaces and counted from 0. k is not checked, so it must be an index
  // the default text really has.
  QStringList fields = qvlGlobals::GetDefaultColorSettingsString().split(QLatin1Char(' '));
  fields[k] = colour;
  return fields.join(QLatin1Char(' '));
}

// Searches the whole child tree by object name and gives null when there is no such button.
// hasTheNamedPickersAndFields checks for that; the other tests use the result directly.
QPushButton* Button(QWidget* window, const char* name) {
  return window->findChild<QPushButton*>(QString::fromLatin1(name));
}

}  // namespace

// The document look lives in static members of qvlGlobals, which outlast each window made here.
// The tests depend on init() to start them from one known look.
class PreferencesWindowTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Qt Test runs this before each test function. The position reset comes last, when the measurer,
  // sizes and colours are in place, so that figures worked out from an earlier test's sizes are
  // not carried over.
  void init() {
    qvlGlobals::SetTestPicture(std::make_unique<SizeMeasurer>());
    qvlGlobals::pDisplayNameFontSize = 12;
    qvlGlobals::pOtherInfoFontSize = 12;
    qvlGlobals::SetCurrentColorSettingsFromString(qvlGlobals::GetDefaultColorSettingsString());
    qvlGlobals::ObjectInternalPositions::ResetPositionCalculations();
  }
  // Runs once, after the last test. Calling init() puts back the sizes and colours that the last
  // test changed, but it also installs a new SizeMeasurer, so the measurer has to be replaced
  // after that call and not before.
  void cleanupTestCase() {
    init();
    qvlGlobals::SetTestPicture(nullptr);
  }

  void hasTheNamedPickersAndFields() {
    win_Preferences window;
    QStringList names;
    for (const auto& s : win_Preferences::ColorSettings()) {
      auto* picker = Button(&window, s.control);
      // A failed QVERIFY2 returns from the test function, so picker is not null on the next line.
      // The control name is the failure message and tells which picker is missing.
      QVERIFY2(picker, s.control);
      QVERIFY(!picker->text().isEmpty());
      names << QString::fromLatin1(s.control);
    }
    // Two settings that name the same control would both find a button above. Dropping duplicates
    // first makes such a pair show as 24 instead of 25.
    names.removeDuplicates();
    QCOMPARE(names.size(), 25);
    QVERIFY(window.findChild<QSpinBox*>(QStringLiteral("tf_DisplayNameSize")));
    QVERIFY(window.findChild<QSpinBox*>(QStringLiteral("tf_OtherInfoSize")));
    for (const char* b : {"b_Save", "b_Cancel", "b_Defaults"}) QVERIFY2(Button(&window, b), b);
    // It opens on the current look.
    QCOMPARE(window.GetColorString(), qvlGlobals::GetCurrentColorSettingsString());
  }

  void colourTextInAndOut() {
    win_Preferences window;
    // Pickers follow the order of the text: the section header is second,
    // the selection highlight last.
    window.SetColorsFromString(ColoursWith(1, QStringLiteral("123abc")));
    // The six hex digits are read in pairs as red, green and blue: 12, 3a and bc.
    QCOMPARE(window.ColorAt(1), QColor(0x12, 0x3A, 0xBC));
    QCOMPARE(Button(&window, "cpc_SectionHeader")->toolTip(), QStringLiteral("Section header"));
    // Lower case goes in and upper case comes out. The other fields must also come back exactly as
    // they stand in the default text, so this checks the round trip of the whole string.
    QCOMPARE(window.GetColorString(), ColoursWith(1, QStringLiteral("123ABC")));
    QCOMPARE(QString::fromLatin1(win_Preferences::ColorSettings()[24].control), QStringLiteral("cpc_SelectionColor"));
    // As the look reads them: a field that is no colour is black, missing
    // fields leave their pickers alone.
    window.SetColorsFromString(QStringLiteral("zzzzzz 00FF00"));
    QCOMPARE(window.ColorAt(0), QColor(Qt::black));
    QCOMPARE(window.ColorAt(1), QColor(0, 0xFF, 0));
    // The text had only two fields, so the picker at index 2 still shows the colour it opened
    // with, 3B3B3B.
    QCOMPARE(window.ColorAt(2), QColor(0x3B, 0x3B, 0x3B));
  }

  void pickingAColourAsksTheChooser() {
    win_Preferences window;
    QString askedTitle;
    QColor askedCurrent;
    // The chooser below holds this by reference, so the test can change the reply between two
    // clicks: a colour means it was picked, an empty optional means the user cancelled.
    std::optional<QColor> answer = QColor(0x10, 0x20, 0x30);
    window.SetColorChooser([&](const QColor& current, const QString& title, QWidget*) {
      askedCurrent = current;
      askedTitle = title;
      return answer;
    });
    QTest::mouseClick(Button(&window, "cpc_MaleStudentFill"), Qt::LeftButton);
    QCOMPARE(askedTitle, QStringLiteral("Male student fill"));
    // The chooser is offered the picker's present colour, here the default blue 0000FF, and the
    // picker's readable name as its title.
    QCOMPARE(askedCurrent, QColor(0, 0, 0xFF));
    QCOMPARE(window.GetColorString().split(QLatin1Char(' '))[17], QStringLiteral("102030"));
    // Cancelled: nothing changes.
    answer.reset();
    QTest::mouseClick(Button(&window, "cpc_MaleStudentFill"), Qt::LeftButton);
    QCOMPARE(window.ColorAt(17), QColor(0x10, 0x20, 0x30));
  }

  void defaultsRestoreTheColoursOnly() {
    win_Preferences window;
    // Both sizes differ from the 12 set in init(), so a Defaults button that also reset the sizes
    // would be noticed below.
    window.SetChoices({ColoursWith(5, QStringLiteral("000001")), 20, 9});
    QTest::mouseClick(Button(&window, "b_Defaults"), Qt::LeftButton);
    QCOMPARE(window.GetColorString(), qvlGlobals::GetDefaultColorSettingsString());
    QCOMPARE(window.GetChoices().displayNameFontSize, 20);
    QCOMPARE(window.GetChoices().otherInfoFontSize, 9);
    // Pressing Defaults only changes what the window shows; it does not count as saving.
    QVERIFY(!window.WasSaved());
  }

  void saveAndCancel() {
    win_Preferences saved;
    saved.show();
    QTest::mouseClick(Button(&saved, "b_Save"), Qt::LeftButton);
    QVERIFY(saved.WasSaved());
    QCOMPARE(saved.result(), int(QDialog::Accepted));
    QVERIFY(!saved.isVisible());

    win_Preferences cancelled;
    cancelled.show();
    QTest::mouseClick(Button(&cancelled, "b_Cancel"), Qt::LeftButton);
    QVERIFY(!cancelled.WasSaved());
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
  }

  void previewPaintsTheChosenColours() {
    win_Preferences window;
    window.resize(900, 600);
    window.show();
    // The preview is a child laid out by the window, so the pixels are read only after the window
    // is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* preview = window.findChild<QWidget*>(QStringLiteral("cnv_Preview"));
    QVERIFY(preview);
    // Grabs a fresh picture on each call and looks at its pixels one by one. The mask drops the
    // alpha byte: an opaque pixel 0xFF123456 becomes 0x123456 and can be compared with a plain
    // colour.
    auto contains = [&](QRgb colour) {
      const QImage image = preview->grab().toImage();
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if ((image.pixel(x, y) & 0xFFFFFF) == colour) return true;
      return false;
    };
    QCOMPARE(preview->grab().toImage().pixel(1, 1) & 0xFFFFFF, QRgb(0xE7E7E7));
    // Shows that the new background colour is not in the picture beforehand, so finding it later
    // must come from SetColorAt.
    QVERIFY(!contains(0x123456));
    window.SetColorAt(0, QColor(0x12, 0x34, 0x56));   // background
    window.SetColorAt(2, QColor(0x65, 0x43, 0x21));   // section fill
    window.SetColorAt(17, QColor(0x0A, 0x0B, 0x0C));  // male student
    // The corner pixel lies on the background, so it went from E7E7E7 to the new colour. grab()
    // renders the widget again, so no paint event has to be waited for.
    QCOMPARE(preview->grab().toImage().pixel(1, 1) & 0xFFFFFF, QRgb(0x123456));
    QVERIFY(contains(0x654321));
    QVERIFY(contains(0x0A0B0C));
  }

  void storingChoicesSavesAndAppliesThem() {
    PrefsFolders f;
    RecordingServices services;
    Quorvel_Prefs prefs(f.folders);
    // A size kept as text in the file becomes an integer when stored.
    prefs.SetStringPref(Quorvel_Prefs::kOtherInfoFontSize, QStringLiteral("12"));
    // Measured once before storing, so that a width for size 12 already exists. Only then does the
    // 20 expected later show that the old measurement was dropped.
    const int widthBefore = qvlGlobals::ObjectInternalPositions::ApproxDisplayNameCharWidth();
    QCOMPARE(widthBefore, 12);
    const QString colours = ColoursWith(23, QStringLiteral("ABCDEF"));
    QVERIFY(StoreChoices(prefs, {colours, 20, 10}));
    // The look: colours, sizes and the measurements made from them.
    QCOMPARE(qvlGlobals::pObjOverColor, QRgb(0xABCDEF));
    QCOMPARE(qvlGlobals::GetCurrentColorSettingsString(), colours);
    QCOMPARE(qvlGlobals::pDisplayNameFontSize, 20);
    QCOMPARE(qvlGlobals::pOtherInfoFontSize, 10);
    QCOMPARE(qvlGlobals::ObjectInternalPositions::ApproxDisplayNameCharWidth(), 20);
    QCOMPARE(qvlGlobals::ObjectInternalPositions::ApproxOtherInfoCharWidth(), 10);
    // The file.
    Quorvel_Prefs reread(f.folders);
    QCOMPARE(reread.GetStringPref(Quorvel_Prefs::kColors), colours);
    // The integer getter also accepts text, so the value alone would not show the change. The type
    // has to be asked for separately.
    QCOMPARE(reread.GetPrefType(Quorvel_Prefs::kOtherInfoFontSize), QStringLiteral("integer"));
    QCOMPARE(reread.GetIntegerPref(Quorvel_Prefs::kDisplayNameFontSize), 20);
    QCOMPARE(ChoicesFromPrefs(reread).otherInfoFontSize, 10);
    QVERIFY(services.messages.isEmpty());
    // Applying unchanged sizes measures nothing anew.
    const quint64 generation = qvlGlobals::MeasureGeneration();
    // The look already holds what the file holds, so the call returns false, and the unchanged
    // generation number shows that the measurements were kept.
    QVERIFY(!ApplyPrefsToDocumentLook(reread));
    QCOMPARE(qvlGlobals::MeasureGeneration(), generation);
  }

  void theCommandRunsTheWindowModally() {
    PrefsFolders f;
    Quorvel_Prefs prefs(f.folders);
    // Set in memory only and not saved. The window therefore has to take its starting values from
    // this object and not from the file.
    prefs.SetIntegerPref(Quorvel_Prefs::kDisplayNameFontSize, 14);
    // The user sees the stored sizes, changes one and a colour, and saves.
    bool sawStoredSize = false;
    // RunPreferencesWindow does not return until the window closes, so the user's actions are
    // queued first. The timer fires inside the dialog's own event loop, when the window is the
    // active modal widget.
    QTimer::singleShot(0, this, [&] {
      auto* window = qobject_cast<win_Preferences*>(QApplication::activeModalWidget());
      QVERIFY(window);
      auto* size = window->findChild<QSpinBox*>(QStringLiteral("tf_DisplayNameSize"));
      sawStoredSize = size->value() == 14;
      size->setValue(18);
      window->SetColorAt(3, QColor(0x11, 0x22, 0x33));
      QTest::mouseClick(Button(window, "b_Save"), Qt::LeftButton);
    });
    QVERIFY(RunPreferencesWindow(prefs));
    // The size was noted inside the timer and is checked here, after the window has closed.
    QVERIFY(sawStoredSize);
    // A second object built from the same folders reads the file, so this 18 was really saved and
    // is not just the value held in prefs.
    QCOMPARE(Quorvel_Prefs(f.folders).GetIntegerPref(Quorvel_Prefs::kDisplayNameFontSize), 18);
    QCOMPARE(qvlGlobals::pSectionLabelTextColor, QRgb(0x112233));
    QCOMPARE(qvlGlobals::pDisplayNameFontSize, 18);

    // Cancelled: neither the file nor the look changes.
    const QByteArray file =
        PrefsFolders::Read(f.Primary(Quorvel_Prefs::kApplicationIdentifier, Quorvel_Prefs::kFileName));
    // The same queued pattern again, now ending with Cancel. The 30 typed here must reach neither
    // the file, compared byte for byte, nor the look, which stays at 18.
    QTimer::singleShot(0, this, [&] {
      auto* window = qobject_cast<win_Preferences*>(QApplication::activeModalWidget());
      QVERIFY(window);
      window->findChild<QSpinBox*>(QStringLiteral("tf_DisplayNameSize"))->setValue(30);
      QTest::mouseClick(Button(window, "b_Cancel"), Qt::LeftButton);
    });
    QVERIFY(!RunPreferencesWindow(prefs));
    QCOMPARE(PrefsFolders::Read(f.Primary(Quorvel_Prefs::kApplicationIdentifier, Quorvel_Prefs::kFileName)), file);
    QCOMPARE(qvlGlobals::pDisplayNameFontSize, 18);
  }
};

QVL_TEST_CLASS(PreferencesWindowTest)
#include "tst_PreferencesWindow.moc"
