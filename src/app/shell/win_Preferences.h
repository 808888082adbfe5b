#pragma once
// The preferences window: the 25 colours of the document look, the two font
// sizes, and a preview of a student of each gender, a section and a group
// that repaints on every change. It only collects choices; the caller stores
// them (PreferencesActions.h).

#include "PreferencesActions.h"

#include <QColor>
#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QPushButton;
class QSpinBox;
class qvlColorButton;
class qvlPreferencesPreview;

class win_Preferences : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kColorCount = 25;

  // One colour of the look, in the order of the colour settings text.
  struct ColorSetting {
    const char* control;  // the picker's object name, e.g. "cpc_SectionHeader"
    const char* label;    // its text in the window
    const char* title;    // the name of the colour, for the colour chooser
  };
  static const std::array<ColorSetting, kColorCount>& ColorSettings();

  // Asks the user for a colour; nullopt when cancelled. Tests replace it.
  using ColorChooser =
      std::function<std::optional<QColor>(const QColor& current, const QString& title, QWidget* parent)>;

  explicit win_Preferences(QWidget* parent = nullptr);
  ~win_Preferences() override;

  // Fields that are not six hexadecimal digits give black, as the document
  // look reads them; missing fields leave their pickers alone.
  void SetColorsFromString(const QString& text);
  QString GetColorString() const;
  // The default colours (the font sizes stay).
  void RestoreDefaults();
  bool WasSaved() const { return m_saved; }
  void DoRefresh();

  void SetChoices(const PreferencesChoices& choices);
  PreferencesChoices GetChoices() const;
  QColor ColorAt(int index) const;
  void SetColorAt(int index, const QColor& colour);
  void SetColorChooser(ColorChooser chooser) { m_chooser = std::move(chooser); }

 private:
  void b_Save_Action();
  void b_Cancel_Action();
  void b_Defaults_Action() { RestoreDefaults(); }
  void ChooseColor(int index);

  std::array<qvlColorButton*, kColorCount> m_pickers{};
  QSpinBox* tf_DisplayNameSize = nullptr;
  QSpinBox* tf_OtherInfoSize = nullptr;
  qvlPreferencesPreview* m_preview = nullptr;
  ColorChooser m_chooser;
  bool m_saved = false;
};
