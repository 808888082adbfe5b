/*
 * Shows an undo center's two stacks as trees whose lower rows are filled in on demand. ShowWindow
 * hands both stacks to the window, SetActions adds a top-level row for each action, and expanding
 * a row makes FillChildren add what lies below it. Expandable rows find their action by its
 * position in m_rowActions, which only grows until the next SetActions, so stored positions stay
 * valid. The top-level rows are a snapshot, while children are read when a row is first expanded.
 */
#include "zelk_Undo_Debug.h"

#include "zelk_CompoundUndoAction.h"
#include "zelk_UndoAction.h"
#include "zelk_UndoCenter.h"

#include <QApplication>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace zelk_Undo_Debug {

namespace {

// Holds the row's position in m_rowActions; a row without it has nothing to expand.
constexpr int kActionIndexRole = Qt::UserRole + 1;

QString ClassName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  const QString name = QString::fromLatin1(status == 0 && demangled ? demangled : type.name());
  // __cxa_demangle allocates its result with malloc, and name already holds a copy. On failure the
  // pointer is null, which free accepts, and the raw type name is shown.
  std::free(demangled);
  return name;
}

template <class T>
QString Decoration(const T* p) {
  // T needs virtual functions for this cast but need not derive from DebugDisplayable; the
  // object's actual class decides. A null p gives an empty text.
  if (const auto* displayable = dynamic_cast<const DebugDisplayable*>(p))
    return QStringLiteral("  [") + displayable->DebugDisplayText() + QLatin1Char(']');
  return QString();
}

// "nil" means the original object is gone or unset; an empty result means the kind of undo object
// has no target to name, and ObjectRowText then leaves out the separator too.
QString ObjectTarget(const zelk_UndoObjectCore* object) {
  if (const auto* u = dynamic_cast<const zelk_UndoObject*>(object)) {
    const zelk_CopyableObject* live = u->GetOriginalObjectReference().get();
    if (!live) return QStringLiteral("nil");
    // typeid on the dereferenced pointer names the actual class, and would throw for null without
    // the test above.
    return ClassName(typeid(*live)) + Decoration(live);
  }
  if (dynamic_cast<const zelk_DictionaryUndoObject*>(object)) return QStringLiteral("Dictionary");
  return QString();
}

}  // namespace

void InstallAsUndoCenterViewer() {
  zelk_UndoCenter::SetDebugStateViewer([](zelk_UndoCenter& center) -> QObject* { return ShowWindow(center); });
}

zelk_Undo_DebugWindow* ShowWindow(zelk_UndoCenter& center) {
  // Widgets need a QApplication; creating one under a plain QCoreApplication aborts the program.
  // Testing first also means a refused call uses up no number.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  const quint32 number = center.NextDebugStateNumber();
  auto* window = new zelk_Undo_DebugWindow;
  window->SetInfo(center.UndoStack(), center.RedoStack());
  window->setWindowTitle(window->windowTitle() + QStringLiteral(" (") + QString::number(number) + QLatin1Char(')'));
  window->show();
  return window;
}

QString ActionRowText(const zelk_UndoActionCore* action) {
  if (!action) return QStringLiteral("nil");
  QString text;
  // The cast matches classes derived from zelk_UndoAction too, so they get the short form without
  // their class name.
  if (dynamic_cast<const zelk_UndoAction*>(action))
    text = QStringLiteral("uAction: ") + action->MenuText();
  else
    text = ClassName(typeid(*action)) + QStringLiteral(" : ") + action->MenuText() + QStringLiteral(" : ") +
           action->ActionTypeName();
  return text + Decoration(action);
}

QString ObjectRowText(const zelk_UndoObjectCore* object) {
  if (!object) return QStringLiteral("uObject: nil");
  QString text =
      QStringLiteral("uObject: ") + ClassName(typeid(*object)) + QStringLiteral(" : ") + object->GetActionTypeName();
  const QString target = ObjectTarget(object);
  if (!target.isEmpty()) text += QStringLiteral(" : ") + target;
  return text + Decoration(object);
}

StackListBox::StackListBox(QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(1);
  header()->hide();
  setUniformRowHeights(true);
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { FillChildren(item); });
}

void StackListBox::SetActions(const std::vector<std::shared_ptr<zelk_UndoActionCore>>& oldestFirst) {
  clear();
  // The old rows and the actions they point to go together, and positions start again from 0.
  m_rowActions.clear();
  for (auto it = oldestFirst.rbegin(); it != oldestFirst.rend(); ++it) AddActionRow(nullptr, *it);
}

// A null parent makes a top-level row. A null action gets a "nil" row that cannot expand, yet
// still takes a slot in m_rowActions.
void StackListBox::AddActionRow(QTreeWidgetItem* parent, std::shared_ptr<zelk_UndoActionCore> action) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
  item->setText(0, ActionRowText(action.get()));
  const bool expandable = (dynamic_cast<const zelk_CompoundUndoAction*>(action.get()) ||
                           dynamic_cast<const zelk_UndoAction*>(action.get()));
  if (expandable) {
    // The size before the push_back below is the position the action will get: with three stored,
    // this row records 3.
    item->setData(0, kActionIndexRole, qlonglong(m_rowActions.size()));
    // Without children Qt would draw no expander, and the user could not trigger the filling.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  }
  m_rowActions.push_back(std::move(action));
}

void StackListBox::FillChildren(QTreeWidgetItem* item) {
  if (item->childCount() > 0) return;  // filled on an earlier expansion
  const QVariant index = item->data(0, kActionIndexRole);
  if (!index.isValid()) return;
  // This must be a copy, not a reference: AddActionRow appends to m_rowActions, which may move its
  // elements while the loop still uses the action.
  const std::shared_ptr<zelk_UndoActionCore> action = m_rowActions[size_t(index.toLongLong())];
  if (const auto* compound = dynamic_cast<const zelk_CompoundUndoAction*>(action.get())) {
    // Actions count from 1, so a compound of three is read at 1, 2 and 3.
    for (qint64 i = 1; i <= compound->CountActions(); ++i) AddActionRow(item, compound->Action(i));
  } else if (const auto* undoAction = dynamic_cast<const zelk_UndoAction*>(action.get())) {
    // Read directly: GetAffectedObject beeps only outside the range, and an
    // emptied slot shows as "nil".
    for (qint64 i = 1; i <= undoAction->CountAffectedObjects(); ++i)
      new QTreeWidgetItem(item, QStringList{ObjectRowText(undoAction->GetAffectedObject(i).get())});
  }
  // Nothing was found below, so the expander promised by AddActionRow is withdrawn.
  if (item->childCount() == 0) item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

}  // namespace zelk_Undo_Debug

zelk_Undo_DebugWindow::zelk_Undo_DebugWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Undo Debug State"));
  auto* layout = new QHBoxLayout(this);
  // The box and list parameters are references to pointers, so each call sets the members passed
  // in. Qt's parent chain from window to box to list then frees them with the window.
  auto makeList = [&](const QString& title, QGroupBox*& box, zelk_Undo_Debug::StackListBox*& list) {
    box = new QGroupBox(title, this);
    list = new zelk_Undo_Debug::StackListBox(box);
    auto* inner = new QVBoxLayout(box);
    inner->addWidget(list);
    layout->addWidget(box);
  };
  makeList(QStringLiteral("Undo"), gb_Undo, lb_Undo);
  makeList(QStringLiteral("Redo"), gb_Redo, lb_Redo);
  resize(760, 420);
}

void zelk_Undo_DebugWindow::SetInfo(const std::vector<std::shared_ptr<zelk_UndoActionCore>>& undoStack,
                                    const std::vector<std::shared_ptr<zelk_UndoActionCore>>& redoStack) {
  lb_Undo->SetActions(undoStack);
  lb_Redo->SetActions(redoStack);
}
