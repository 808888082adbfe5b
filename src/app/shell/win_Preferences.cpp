/*
 * Lets the user edit colours and font sizes in widgets that are themselves the state: no second
 * copy of the choices is kept. One index from 0 to 24 ties it together, being the place of a
 * colour in the settings text, in the table of settings, in the array of pickers and in the
 * preview's drawing code. Colours come in as text or through the chooser, land in a picker and end
 * in DoRefresh, which makes the preview read everything back through GetChoices and ColorAt.
 * Saving or cancelling sets a flag and closes the dialog.
 */
#include "win_Preferences.h"

#include "Quorvel_Prefs.h"
#include "qvlGlobals.h"
#include "qvlTextMeasurer.h"

#include <QColorDialog>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// A colour picker: a button showing its colour as a swatch beside the
// colour's name.
class qvlColorButton final : public QPushButton {
 public:
  qvlColorButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setIconSize(QSize(28, 14));
    setStyleSheet(QStringLiteral("text-align: left; padding: 3px 8px;"));
  }
  QColor Color() const { return m_colour; }
  // Redraws just this button. The window calls DoRefresh afterwards, so loading a whole settings
  // text asks for one refresh at its end instead of one for each picker.
  void SetColor(const QColor& colour) {
    m_colour = colour;
    QPixmap swatch(iconSize());
    swatch.fill(colour);
    QPainter p(&swatch);
    p.setPen(QColor(0x80, 0x80, 0x80));
    // A one-pixel outline covers one pixel more than the rectangle's size, so the 28 by 14 swatch
    // is framed with a 27 by 13 rectangle. Without the adjustment the right and lower edges would
    // fall outside the pixmap.
    p.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    setIcon(QIcon(swatch));
  }

 private:
  // Invalid until the first SetColor; its rgb value then reads as black.
  QColor m_colour;
};

// The preview: students of each gender, a section and a group, drawn in the
// window's colours and font sizes as the canvas draws them.
class qvlPreferencesPreview final : public QWidget {
 public:
  // Keeps a pointer to the window rather than copies of its colours, so a plain update() is enough
  // to show a change.
  explicit qvlPreferencesPreview(const win_Preferences* window, QWidget* parent) : QWidget(parent), m_w(window) {
    setMinimumSize(400, 300);
    setObjectName(QStringLiteral("cnv_Preview"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    // Takes the same index as the settings table, so the numbers below must follow any change in
    // that table's order.
    auto c = [this](int k) { return m_w->ColorAt(k); };
    const PreferencesChoices sizes = m_w->GetChoices();
    const QFont nameFont = qvlMakeFont(qvlGlobals::pDisplayNameFont, sizes.displayNameFontSize);
    const QFont infoFont = qvlMakeFont(qvlGlobals::pOtherInfoFont, sizes.otherInfoFontSize);
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics infoMetrics(infoFont);
    g.fillRect(rect(), c(0));

    // Students: fill and text of each gender; the second shows the mouse-over
    // highlight, the third the selection.
    const int studentHeight = nameMetrics.height() + 8;
    const struct {
      const char* name;
      int fill, text;
    } students[] = {{"Male", 17, 18}, {"Female", 19, 20}, {"Other", 21, 22}};
    int x = 12;
    for (int i = 0; i < 3; ++i) {
      // The 16 extra pixels are 8 on either side of the text, which is drawn 8 pixels in from the
      // left.
      const QRect box(x, 12, nameMetrics.horizontalAdvance(QLatin1String(students[i].name)) + 16, studentHeight);
      g.setPen(QPen(c(0), 1));
      g.setBrush(c(students[i].fill));
      // Moving the edges in by half a pixel puts a one-pixel line on pixel centres; on whole
      // coordinates antialiasing would smear it over two pixels.
      g.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
      g.setFont(nameFont);
      g.setPen(c(students[i].text));
      g.drawText(box.adjusted(8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QLatin1String(students[i].name));
      if (i > 0) {
        g.setPen(QPen(c(i == 1 ? 23 : 24), 3));
        g.setBrush(Qt::NoBrush);
        g.drawRect(box.adjusted(-3, -3, 3, 3));
      }
      // QRect::right() is left + width - 1, so the next box starts after 19 free pixels. That
      // leaves room for the highlight frames, which reach past their boxes.
      x = box.right() + 20;
    }

    const int top = 12 + studentHeight + 20;
    // The 36 pixels are the left margin, the gap and the right margin, 12 each. At the minimum
    // width of 400 a box is 182 wide; the second starts at 206 and ends 12 pixels before the right
    // edge.
    const int width = (this->width() - 36) / 2;
    // The height of 0 is a placeholder; DrawBox works out the real one from the fonts.
    DrawBox(g, QRect(12, top, width, 0), QStringLiteral("ENG 7.1"), 1, c, nameFont, infoFont);
    DrawBox(g, QRect(24 + width, top, width, 0), QStringLiteral("Group"), 9, c, nameFont, infoFont);
  }

 private:
  // A section (colours from 1) or a group (from 9): header, label, divider,
  // body, and one listed student of each gender, the second selected.
  template <class Colour>
  void DrawBox(QPainter& g, QRect area, const QString& label, int k, Colour c, const QFont& nameFont,
               const QFont& infoFont) const {
    const QFontMetrics nm(nameFont), im(infoFont);
    const int header = nm.height() + 5;
    const int rowHeight = im.height();
    area.setHeight(header + 4 + 3 * rowHeight + 6);
    const QRectF box = QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5);
    g.setPen(QPen(c(0), 1));
    // From k the colours run header, fill, header text, divider, three student texts and
    // highlight. A section therefore uses 1 to 8 and a group 9 to 16, which works because both
    // blocks of the table have the same order.
    g.setBrush(c(k + 1));
    g.drawRoundedRect(box, 5, 5);
    g.save();
    // The header is the same rounded box painted again, clipped to the top strip. Its upper
    // corners stay round and its lower edge straight; the save and restore around it keep the clip
    // off the rest of the drawing.
    g.setClipRect(QRectF(box.left(), box.top(), box.width(), header));
    g.setBrush(c(k));
    g.drawRoundedRect(box, 5, 5);
    g.restore();
    g.setPen(QPen(c(k + 3), 1));
    g.drawLine(QPointF(box.left(), box.top() + header), QPointF(box.right(), box.top() + header));
    g.setFont(nameFont);
    g.setPen(c(k + 2));
    g.drawText(QRectF(box.left() + 5, box.top(), box.width() - 10, header), Qt::AlignLeft | Qt::AlignVCenter, label);
    const struct {
      const char* name;
      int colour;
    } rows[] = {{"Adams, Ben", k + 4}, {"Baker, Cara", k + 5}, {"Chen, Sam", k + 6}};
    g.setFont(infoFont);
    for (int i = 0; i < 3; ++i) {
      const QRectF row(box.left() + 2, box.top() + header + 3 + i * rowHeight, box.width() - 4, rowHeight);
      // The highlight is filled before the text is drawn, or it would cover the name. For a
      // section it is colour 8, for a group 16.
      if (i == 1) g.fillRect(row, c(k + 7));
      g.setPen(c(rows[i].colour));
      g.drawText(row.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QLatin1String(rows[i].name));
    }
  }

  const win_Preferences* m_w;
};

// The order of the entries is a contract: the settings text carries no names, so moving an entry
// would give colours in existing texts to other parts of the look. The preview and the group boxes
// in the constructor use the same numbers.
const std::array<win_Preferences::ColorSetting, win_Preferences::kColorCount>& win_Preferences::ColorSettings() {
  static const std::array<ColorSetting, kColorCount> settings = {{
      {"cpc_BackgroundColor", "Background", "Background"},
      {"cpc_SectionHeader", "Header", "Section header"},
      {"cpc_SectionFill", "Fill", "Section fill"},
      {"cpc_SectionText", "Header text", "Section header text"},
      {"cpc_SectionDivider", "Divider", "Section divider"},
      {"cpc_SectionTextM", "Male student text", "Male student listed in a section"},
      {"cpc_SectionTextF", "Female student text", "Female student listed in a section"},
      {"cpc_SectionTextO", "Other student text", "Other student listed in a section"},
      {"cpc_SectionIntHighlight", "Internal highlight", "Selected student inside a section"},
      {"cpc_GroupHeader", "Header", "Group header"},
      {"cpc_GroupFill", "Fill", "Group fill"},
      {"cpc_GroupText", "Header text", "Group header text"},
      {"cpc_GroupDivider", "Divider", "Group divider"},
      {"cpc_GroupTextM", "Male student text", "Male student listed in a group"},
      {"cpc_GroupTextF", "Female student text", "Female student listed in a group"},
      {"cpc_GroupTextO", "Other student text", "Other student listed in a group"},
      {"cpc_GroupIntHighlight", "Internal highlight", "Selected student inside a group"},
      {"cpc_MaleStudentFill", "Male fill", "Male student fill"},
      {"cpc_MaleStudentText", "Male text", "Male student text"},
      {"cpc_FemaleStudentFill", "Female fill", "Female student fill"},
      {"cpc_FemaleStudentText", "Female text", "Female student text"},
      {"cpc_OtherStudentFill", "Other fill", "Other student fill"},
      {"cpc_OtherStudentText", "Other text", "Other student text"},
      {"cpc_MouseoverColor", "Mouse-over highlight", "Mouse-over highlight"},
      {"cpc_SelectionColor", "Selection highlight", "Selection highlight"},
  }};
  return settings;
}

win_Preferences::win_Preferences(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("win_Preferences"));
  setWindowTitle(QStringLiteral("Preferences"));
  setModal(true);
  // QColorDialog answers an invalid colour when cancelled; that becomes nullopt, so the picker
  // keeps its colour.
  m_chooser = [](const QColor& current, const QString& title, QWidget* owner) -> std::optional<QColor> {
    const QColor chosen = QColorDialog::getColor(current, owner, title);
    return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
  };

  for (int k = 0; k < kColorCount; ++k) {
    auto* picker = new qvlColorButton(QString::fromLatin1(ColorSettings()[size_t(k)].label), this);
    picker->setObjectName(QString::fromLatin1(ColorSettings()[size_t(k)].control));
    picker->setToolTip(QString::fromLatin1(ColorSettings()[size_t(k)].title));
    // The index is captured by value, as the loop variable is gone when the button is clicked.
    connect(picker, &QPushButton::clicked, this, [this, k] { ChooseColor(k); });
    m_pickers[size_t(k)] = picker;
  }
  // Pickers laid out in columns of a group box, by their place in the text.
  auto group = [this](const QString& title, std::initializer_list<int> order, int columns) {
    auto* box = new QGroupBox(title, this);
    auto* grid = new QGridLayout(box);
    int n = 0;
    for (int k : order) {
      // Fills row by row: with two columns the fourth picker (n = 3) goes to row 1, column 1.
      grid->addWidget(m_pickers[size_t(k)], n / columns, n % columns);
      ++n;
    }
    return box;
  };

  tf_DisplayNameSize = new QSpinBox(this);
  tf_DisplayNameSize->setObjectName(QStringLiteral("tf_DisplayNameSize"));
  tf_OtherInfoSize = new QSpinBox(this);
  tf_OtherInfoSize->setObjectName(QStringLiteral("tf_OtherInfoSize"));
  for (QSpinBox* field : {tf_DisplayNameSize, tf_OtherInfoSize}) {
    // The range comes before the value because a spin box clamps a value to the range it has at
    // that moment.
    field->setRange(Quorvel_Prefs::kMinFontSize, Quorvel_Prefs::kMaxFontSize);
    field->setValue(Quorvel_Prefs::kDefaultFontSize);
    connect(field, &QSpinBox::valueChanged, this, [this] { DoRefresh(); });
  }
  auto* fonts = new QGroupBox(QStringLiteral("Font Sizes"), this);
  auto* fontForm = new QFormLayout(fonts);
  fontForm->addRow(QStringLiteral("Display name size:"), tf_DisplayNameSize);
  fontForm->addRow(QStringLiteral("Other info size:"), tf_OtherInfoSize);

  auto* previewBox = new QGroupBox(QStringLiteral("Preview"), this);
  m_preview = new qvlPreferencesPreview(this, previewBox);
  (new QVBoxLayout(previewBox))->addWidget(m_preview);

  auto* left = new QVBoxLayout;
  left->addWidget(group(QStringLiteral("Canvas"), {0, 23, 24}, 3));
  left->addWidget(group(QStringLiteral("Students"), {17, 18, 19, 20, 21, 22}, 2));
  // These lists set the place on screen and nothing else. Here 2 before 1 shows Fill left of
  // Header, while both pickers keep their index in the settings text.
  left->addWidget(group(QStringLiteral("Sections"), {2, 1, 4, 8, 3, 6, 5, 7}, 2));
  left->addWidget(group(QStringLiteral("Groups"), {10, 9, 12, 16, 11, 14, 13, 15}, 2));
  auto* right = new QVBoxLayout;
  right->addWidget(fonts);
  right->addWidget(previewBox, 1);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right, 1);

  auto* save = new QPushButton(QStringLiteral("Save"), this);
  save->setObjectName(QStringLiteral("b_Save"));
  save->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("b_Cancel"));
  auto* defaults = new QPushButton(QStringLiteral("Defaults"), this);
  defaults->setObjectName(QStringLiteral("b_Defaults"));
  connect(save, &QPushButton::clicked, this, &win_Preferences::b_Save_Action);
  connect(cancel, &QPushButton::clicked, this, &win_Preferences::b_Cancel_Action);
  connect(defaults, &QPushButton::clicked, this, &win_Preferences::b_Defaults_Action);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(defaults);
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  buttons->addWidget(save);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(buttons);

  // Comes last because it writes to the pickers and refreshes the preview, which must exist by
  // now.
  SetColorsFromString(qvlGlobals::GetCurrentColorSettingsString());
}

win_Preferences::~win_Preferences() = default;

// Field k goes to picker k. For "FF0000 xyz 00FF00" the first three pickers turn red, black and
// green, and pickers 3 to 24 keep their colours. Fields past the 25th are ignored. Two spaces in a
// row enclose an empty field, which counts as a place of its own.
void win_Preferences::SetColorsFromString(const QString& text) {
  const QStringList fields = text.split(QLatin1Char(' '));
  for (int k = 0; k < kColorCount && k < fields.size(); ++k) {
    const QString f = fields[k].trimmed();
    // The length is tested separately because a short field such as "F00" is a valid number too
    // and would be read as 000F00.
    bool ok = f.size() == 6;
    const uint value = ok ? f.toUInt(&ok, 16) : 0;
    m_pickers[size_t(k)]->SetColor(QColor::fromRgb(ok ? value : 0));
  }
  DoRefresh();
}

// Writes the text that SetColorsFromString reads: 25 fields in index order. The mask removes the
// alpha byte and the padding keeps six digits, so pure blue gives 0000FF and not FF.
QString win_Preferences::GetColorString() const {
  QStringList parts;
  for (const qvlColorButton* picker : m_pickers)
    parts << QStringLiteral("%1").arg(picker->Color().rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
  return parts.join(QLatin1Char(' '));
}

void win_Preferences::RestoreDefaults() { SetColorsFromString(qvlGlobals::GetDefaultColorSettingsString()); }

// The check allows a call before the constructor has made the preview. update() just schedules a
// paint, so several calls in a row cost one repaint.
void win_Preferences::DoRefresh() {
  if (m_preview) m_preview->update();
}

// Font sizes outside the spin boxes' range are clamped, so GetChoices can answer other sizes than
// were given here.
void win_Preferences::SetChoices(const PreferencesChoices& choices) {
  SetColorsFromString(choices.colors);
  tf_DisplayNameSize->setValue(choices.displayNameFontSize);
  tf_OtherInfoSize->setValue(choices.otherInfoFontSize);
}

// Reads the widgets as they stand, unsaved edits included; the preview depends on this while it
// paints.
PreferencesChoices win_Preferences::GetChoices() const {
  PreferencesChoices c;
  c.colors = GetColorString();
  c.displayNameFontSize = tf_DisplayNameSize->value();
  c.otherInfoFontSize = tf_OtherInfoSize->value();
  return c;
}

// An index out of range answers an invalid colour, which SetColorAt in turn refuses.
QColor win_Preferences::ColorAt(int index) const {
  return index >= 0 && index < kColorCount ? m_pickers[size_t(index)]->Color() : QColor();
}

void win_Preferences::SetColorAt(int index, const QColor& colour) {
  if (index < 0 || index >= kColorCount || !colour.isValid()) return;
  m_pickers[size_t(index)]->SetColor(colour.toRgb());
  DoRefresh();
}

// The index must be valid, as it is used directly on the settings table; the constructor's
// connections pass 0 to 24.
void win_Preferences::ChooseColor(int index) {
  if (!m_chooser) return;
  const std::optional<QColor> chosen =
      m_chooser(ColorAt(index), QString::fromLatin1(ColorSettings()[size_t(index)].title), this);
  if (chosen) SetColorAt(index, *chosen);
}

void win_Preferences::b_Save_Action() {
  // Set before accept(), so whoever is told that the dialog has finished already gets the right
  // answer from WasSaved.
  m_saved = true;
  accept();
}

void win_Preferences::b_Cancel_Action() {
  // Clears the result of an earlier save in case the same window is shown again.
  m_saved = false;
  reject();
}
