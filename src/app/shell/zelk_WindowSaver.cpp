/*
 * Copies the state of a window's named controls into a property list and back. Both directions
 * gather the controls with Collect and classify them with KindOf, so the same rules decide what is
 * stored and what is restored. UpdatePlist goes control by control and writes under the key from
 * KeyFor; SetControlsFromPlist goes entry by entry through the list and finds each control with
 * FindIn. Nothing is kept between calls.
 */
#include "zelk_WindowSaver.h"

#include "TextUtil.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace zelk_WindowSaver {

namespace {

// None and Password both yield no value, but they differ in UpdatePlist: a None control leaves the
// list alone, while a Password control has its key removed.
enum class eKind { None, Text, Password, Boolean, Integer, Popup, Combo, List };

// Any echo mode but Normal counts as Password, so a NoEcho field is left out as well. A scroll bar
// is a QAbstractSlider too and needs its explicit exclusion, and a button that cannot be checked
// has no state to keep.
eKind KindOf(QWidget* w) {
  if (auto* edit = qobject_cast<QLineEdit*>(w))
    return edit->echoMode() == QLineEdit::Normal ? eKind::Text : eKind::Password;
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->isCheckable() ? eKind::Boolean : eKind::None;
  if (qobject_cast<QAbstractSlider*>(w) && !qobject_cast<QScrollBar*>(w)) return eKind::Integer;
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->isEditable() ? eKind::Combo : eKind::Popup;
  if (auto* view = qobject_cast<QAbstractItemView*>(w)) return view->model() ? eKind::List : eKind::None;
  return eKind::None;
}

// Widgets whose children are their own inner parts, never controls of the
// window.
bool HoldsInnerParts(QWidget* w) {
  return qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w);
}

// Parents come before their children and siblings in child order. FindIn returns the first match,
// so this order decides between controls with equal names.
void Collect(QWidget* parent, std::vector<QWidget*>& out) {
  for (QObject* child : parent->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (!w || w->isWindow()) continue;  // a child dialog is a window of its own
    const QString name = w->objectName();
    // A widget without a name has no key, but its children are still searched below. Names
    // starting with "qt_" are those Qt gives its own inner widgets.
    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) out.push_back(w);
    if (!HoldsInnerParts(w)) Collect(w, out);
  }
}

std::vector<QWidget*> Controls(QWidget* window) {
  std::vector<QWidget*> out;
  if (window) Collect(window, out);
  return out;
}

// Returns -1 when the property is missing, is not a number or is negative; 0 is a valid index.
int IndexOf(const QWidget* w) {
  const QVariant v = w->property(kIndexProperty);
  if (!v.isValid()) return -1;
  bool ok = false;
  const int index = v.toInt(&ok);
  return ok && index >= 0 ? index : -1;
}

// Plain decimal digits only: "2" and "02" name index 2, "", "-1", " 2" and
// "2x" name none.
int ParseIndex(const QString& text) {
  // Nine digits reach at most 999999999, which fits a 32-bit int, so the loop cannot overflow.
  if (text.isEmpty() || text.size() > 9) return -1;
  int value = 0;
  for (QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
    value = value * 10 + (c.unicode() - '0');
  }
  return value;
}

// Blanks are removed inside names as well as around them, and empty items vanish: "Last Name,
// ,City" yields "LastName" and "City".
QStringList SplitExclusions(const QString& exclusions) {
  QString compact = exclusions;
  compact.remove(QLatin1Char(' '));
  compact.remove(QLatin1Char('\t'));
  return compact.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool IsExcluded(const QStringList& excluded, const QString& name) {
  return std::any_of(excluded.begin(), excluded.end(), [&](const QString& e) { return Text::Equals(e, name); });
}

QWidget* FindIn(const std::vector<QWidget*>& controls, const QString& key) {
  // "Size.2" looks for a control named "Size" with index 2. If there is none, or the part after
  // the stop is no index as in "Size.x", the whole key is tried as a name, and then only among
  // controls without an index.
  if (key.count(QLatin1Char('.')) == 1) {
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    const QString name = key.left(dot);
    const int index = ParseIndex(key.mid(dot + 1));
    if (index >= 0)
      for (QWidget* w : controls)
        if (IndexOf(w) == index && Text::Equals(w->objectName(), name)) return w;
  }
  // A name that itself holds a full stop is still a name.
  for (QWidget* w : controls)
    if (IndexOf(w) < 0 && Text::Equals(w->objectName(), key)) return w;
  return nullptr;
}

// --- Lists -----------------------------------------------------------------

std::shared_ptr<zelk_ArrayProperty> ReadRows(QAbstractItemView* view) {
  auto rows = std::make_shared<zelk_ArrayProperty>();
  const QAbstractItemModel* model = view->model();
  // Views may show just a branch of their model, so rows are counted below the view's root. Only
  // that level is read: the child rows of a tree are not stored.
  const QModelIndex root = view->rootIndex();
  const int rowCount = model->rowCount(root);
  const int columnCount = model->columnCount(root);
  for (int r = 0; r < rowCount; ++r) {
    auto cells = std::make_shared<zelk_ArrayProperty>();
    for (int c = 0; c < columnCount; ++c) cells->Append(model->index(r, c, root).data(Qt::DisplayRole).toString());
    rows->Append(cells);
  }
  return rows;
}

// The stored rows, or nothing when the value is not an array of arrays of
// texts.
std::optional<std::vector<QStringList>> StoredRows(const zelk_PropertyPtr& value) {
  const auto rows = zelk_PropertyAs<zelk_ArrayProperty>(value);
  // No value and an empty vector differ: the first leaves the control's rows alone, while an empty
  // stored array clears them.
  if (!rows) return std::nullopt;
  std::vector<QStringList> out;
  out.reserve(rows->pItems.size());
  for (const zelk_PropertyPtr& row : rows->pItems) {
    const auto cells = zelk_PropertyAs<zelk_ArrayProperty>(row);
    if (!cells) return std::nullopt;
    QStringList texts;
    for (const zelk_PropertyPtr& cell : cells->pItems) {
      const auto text = zelk_PropertyAs<zelk_StringProperty>(cell);
      // One unsuitable cell rejects the whole value before RestoreRows has touched the list.
      if (!text) return std::nullopt;
      texts << text->GetValue();
    }
    out.push_back(std::move(texts));
  }
  return out;
}

// Gives a new cell the kind of cell its column had (editable, check box).
void SetCellFlags(QAbstractItemView* view, const QModelIndex& index, Qt::ItemFlags flags) {
  // QAbstractItemModel has no way to set flags, so they go through the item classes. Views on
  // other models keep the flags their model gives.
  if (auto* list = qobject_cast<QListWidget*>(view)) {
    if (QListWidgetItem* item = list->itemFromIndex(index)) item->setFlags(flags);
  } else if (auto* table = qobject_cast<QTableWidget*>(view)) {
    if (QTableWidgetItem* item = table->itemFromIndex(index)) item->setFlags(flags);
  } else if (auto* tree = qobject_cast<QTreeWidget*>(view)) {
    if (QTreeWidgetItem* item = tree->itemFromIndex(index)) item->setFlags(flags);
  } else if (auto* standard = qobject_cast<QStandardItemModel*>(view->model())) {
    if (QStandardItem* item = standard->itemFromIndex(index)) item->setFlags(flags);
  }
  // A check box is drawn only once the cell has a check state. The states themselves are not
  // stored, so restored boxes start unchecked.
  if (flags.testFlag(Qt::ItemIsUserCheckable)) view->model()->setData(index, Qt::Unchecked, Qt::CheckStateRole);
}

// The new rows go in after the old ones first, so a model that refuses rows
// is left exactly as it was; the old rows go only once the new ones stand.
void RestoreRows(QAbstractItemView* view, const std::vector<QStringList>& rows) {
  QAbstractItemModel* model = view->model();
  const QModelIndex root = view->rootIndex();
  const int oldCount = model->rowCount(root);
  const int newCount = int(std::min<size_t>(rows.size(), size_t(std::numeric_limits<int>::max())));
  int columns = model->columnCount(root);
  std::vector<Qt::ItemFlags> templateFlags;
  // The first old row serves as the pattern for each column and must be read before the old rows
  // go. An empty list offers no pattern, and new cells keep their default flags.
  if (oldCount > 0)
    for (int c = 0; c < columns; ++c) templateFlags.push_back(model->flags(model->index(0, c, root)));

  // With three old rows and two new ones, the new go in at 3 and 4, are filled there, and move up
  // to 0 and 1 once rows 0 to 2 are removed.
  if (newCount > 0 && !model->insertRows(oldCount, newCount, root)) return;
  // The loop below addresses rows by oldCount + r, so the count must really have grown by
  // newCount.
  if (model->rowCount(root) != oldCount + newCount) return;
  // The widest row sets the columns needed: with two present and four wanted, two are added at
  // position 2. If the model refuses, the cells beyond the second are dropped.
  qsizetype widest = 0;
  for (const QStringList& row : rows) widest = std::max(widest, row.size());
  // A model that cannot grow columns keeps the cells it has room for.
  if (widest > columns && model->insertColumns(columns, int(widest - columns), root))
    columns = model->columnCount(root);
  for (int r = 0; r < newCount; ++r) {
    for (int c = 0; c < columns; ++c) {
      const QModelIndex index = model->index(oldCount + r, c, root);
      // A row shorter than the others gets empty texts for its missing cells. Data goes in before
      // the flags because a QTableWidget cell has no item until something is set.
      model->setData(index, rows[size_t(r)].value(c), Qt::EditRole);
      if (size_t(c) < templateFlags.size()) SetCellFlags(view, index, templateFlags[size_t(c)]);
    }
  }
  // If the old rows cannot be removed, the new ones are taken out again, so the list does not end
  // up holding both.
  if (oldCount > 0 && !model->removeRows(0, oldCount, root)) {
    if (newCount > 0) model->removeRows(oldCount, newCount, root);
  }
}

// --- One control -------------------------------------------------------------

zelk_PropertyPtr ValueOf(QWidget* w, eKind kind) {
  // The casts are unchecked, so kind must be what KindOf returned for this same widget. A null
  // result tells UpdatePlist to store nothing.
  switch (kind) {
    case eKind::Text: return zelk_MakeProperty(static_cast<QLineEdit*>(w)->text());
    case eKind::Boolean: return zelk_MakeProperty(static_cast<QAbstractButton*>(w)->isChecked());
    case eKind::Integer: return zelk_MakeProperty(static_cast<QAbstractSlider*>(w)->value());
    case eKind::Popup: {
      auto* popup = static_cast<QComboBox*>(w);
      // A popup with no selection is stored as an empty text, which SetPopup turns back into no
      // selection unless an item has an empty text.
      return zelk_MakeProperty(popup->currentIndex() >= 0 ? popup->itemText(popup->currentIndex()) : QString());
    }
    case eKind::Combo: return zelk_MakeProperty(static_cast<QComboBox*>(w)->currentText());
    case eKind::List: return ReadRows(static_cast<QAbstractItemView*>(w));
    case eKind::Password:
    case eKind::None: break;
  }
  return nullptr;
}

// A value that does not cast to the type the control needs leaves it unchanged. The setters emit
// Qt's usual change signals, so connected slots run during a restore.
void Apply(QWidget* w, const zelk_PropertyPtr& value) {
  switch (KindOf(w)) {
    case eKind::Text:
      if (const auto s = zelk_PropertyAs<zelk_StringProperty>(value))
        static_cast<QLineEdit*>(w)->setText(s->GetValue());
      break;
    case eKind::Boolean:
      if (const auto b = zelk_PropertyAs<zelk_BooleanProperty>(value))
        static_cast<QAbstractButton*>(w)->setChecked(b->GetValue());
      break;
    case eKind::Integer:
      // Stored integers have 64 bits: 3000000000 becomes 2147483647 instead of wrapping to a
      // negative number, and the slider then limits it to its own range.
      if (const auto i = zelk_PropertyAs<zelk_IntegerProperty>(value))
        static_cast<QAbstractSlider*>(w)->setValue(
            int(std::clamp<qint64>(i->GetValue(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
      break;
    case eKind::Popup:
      if (const auto s = zelk_PropertyAs<zelk_StringProperty>(value))
        SetPopup(static_cast<QComboBox*>(w), s->GetValue());
      break;
    case eKind::Combo:
      if (const auto s = zelk_PropertyAs<zelk_StringProperty>(value)) {
        auto* combo = static_cast<QComboBox*>(w);
        // Selecting a row also replaces the edit text, so the stored text is set last. A text that
        // is not in the list changes only the edit field, and the current row stays.
        const int row = combo->findText(s->GetValue(), Qt::MatchExactly);
        if (row >= 0) combo->setCurrentIndex(row);
        combo->setEditText(s->GetValue());
      }
      break;
    case eKind::List:
      if (const auto rows = StoredRows(value)) RestoreRows(static_cast<QAbstractItemView*>(w), *rows);
      break;
    case eKind::Password:  // never restored
    case eKind::None: break;
  }
}

}  // namespace

// This is the counterpart of FindIn: the name "Size" with index 2 gives "Size.2", and without an
// index just "Size". A null control gives an empty key.
QString KeyFor(const QWidget* control) {
  if (!control) return {};
  const int index = IndexOf(control);
  return index < 0 ? control->objectName() : control->objectName() + QLatin1Char('.') + QString::number(index);
}

// A null window yields an empty list, since the result of UpdatePlist is not passed on.
zelk_PropertyList CreatePlist(QWidget* window, const QString& exclusions) {
  zelk_PropertyList plist;
  UpdatePlist(window, &plist, exclusions);
  return plist;
}

// Merges into the list: entries for excluded controls, or for controls this window does not have,
// stay as they were.
bool UpdatePlist(QWidget* window, zelk_PropertyList* plist, const QString& exclusions) {
  if (!window || !plist) return false;
  const QStringList excluded = SplitExclusions(exclusions);
  for (QWidget* w : Controls(window)) {
    if (IsExcluded(excluded, w->objectName())) continue;
    const eKind kind = KindOf(w);
    if (kind == eKind::Password) {
      // Whatever an older version may have left under its key goes too.
      plist->Remove(KeyFor(w));
      continue;
    }
    if (zelk_PropertyPtr value = ValueOf(w, kind)) plist->pRoot->Set(KeyFor(w), std::move(value));
  }
  return true;
}

bool SetControlsFromPlist(QWidget* window, const zelk_PropertyList* plist, const QString& exclusions) {
  if (!window || !plist) return false;
  const QStringList excluded = SplitExclusions(exclusions);
  // The pointers are gathered once, so a slot that runs during the restore must not delete any of
  // these controls.
  const std::vector<QWidget*> controls = Controls(window);
  for (qsizetype i = 0; i < plist->Count(); ++i) {
    const QString key = plist->GetKey(i);
    // The key is tested here and the control's name below. Excluding "Size.2" skips that one
    // entry, while excluding "Size" skips the entries of all controls with that name.
    if (IsExcluded(excluded, key)) continue;
    QWidget* w = FindIn(controls, key);
    if (!w || IsExcluded(excluded, w->objectName())) continue;
    Apply(w, plist->GetItem(i));
  }
  return true;
}

// A null window has no controls, so the result is null, as for an unknown key.
QWidget* FindControl(QWidget* window, const QString& key) { return FindIn(Controls(window), key); }

void SetPopup(QComboBox* popup, const QString& text) {
  if (!popup) return;
  // An exact match wins over one that differs in case: with items "red" and "Red", the text "Red"
  // selects the second, while "RED" falls back to the first.
  int row = popup->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (row < 0) row = popup->findText(text, Qt::MatchFixedString);  // MatchFixedString ignores letter case
  // When neither search finds the text, row is -1 and the popup ends with nothing selected instead
  // of keeping its old choice.
  popup->setCurrentIndex(row);
}

}  // namespace zelk_WindowSaver
