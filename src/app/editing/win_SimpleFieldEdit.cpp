/*
 * Asks for one line of text. Setup fills in the caption, label and starting value, and Ask runs
 * the window and turns the outcome into an optional.
 */
#include "win_SimpleFieldEdit.h"

#include "zelk_OK_Cancel_Container.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

win_SimpleFieldEdit::win_SimpleFieldEdit(QWidget* parent) : zelk_DialogWindow(parent) {
  auto* column = new QVBoxLayout(this);
  l_Label = new QLabel(this);
  ef_Value = new QLineEdit(this);
  ef_Value->setObjectName(QStringLiteral("ef_Value"));
  ef_Value->setMinimumWidth(280);
  auto* buttons = new zelk_OK_Cancel_Container(this);
  column->addWidget(l_Label);
  column->addWidget(ef_Value);
  column->addWidget(buttons);
  ConnectOKCancel(buttons);
}

void win_SimpleFieldEdit::Setup(const QString& title, const QString& label, const QString& value) {
  setWindowTitle(title);
  l_Label->setText(label);
  ef_Value->setText(value);
  // With the whole value selected, the first key typed replaces it.
  ef_Value->selectAll();
}

QString win_SimpleFieldEdit::Value() const { return ef_Value->text(); }
void win_SimpleFieldEdit::SetValue(const QString& value) { ef_Value->setText(value); }

std::optional<QString> win_SimpleFieldEdit::Ask(const QString& title, const QString& label, const QString& value,
                                                QWidget* parent) {
  win_SimpleFieldEdit editor(parent);
  editor.Setup(title, label, value);
  editor.RunModalOrAnswer(zelk_DialogResponder<win_SimpleFieldEdit>::AnswerFor(editor),
                          [&] { editor.Process_OK_Button_Clicked(); });
  // Only a cancel gives nullopt. OK on an emptied box returns an empty string, so callers must
  // test the optional itself and not the text.
  if (!editor.WasOK()) return std::nullopt;
  return editor.Value();
}
