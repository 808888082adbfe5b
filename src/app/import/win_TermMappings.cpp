/*
 * Lets the user pair original TermIDs with new ones by hand and keeps Continue disabled until
 * pMappings accepts the pairing. SetData must come before ShowModal, since it fills pMappings and
 * both lists. Map and Unmap change pMappings, and RefreshMappingRows then rebuilds the pair list
 * from it, so the rows are only a picture of the pairing. They stand in the order of OriginalIDs,
 * which is why a row's index can be passed straight to pMappings.
 */
#include "win_TermMappings.h"

#include "UserServices.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

QString win_TermMappings::Explanation() {
  return QStringLiteral(
      "We could not automatically determine the conversion of loaded TermIDs to the TermIDs for the new data you "
      "will be building. You must manually configure this mapping. Every TermID must have a match in order to "
      "proceed.");
}

win_TermMappings::win_TermMappings(QWidget* parent) : zelk_DialogWindow(parent) {
  setWindowTitle(QStringLiteral("Term Mappings"));
  resize(560, 380);
  auto* column = new QVBoxLayout(this);
  auto* explanation = new QLabel(Explanation(), this);
  explanation->setWordWrap(true);
  column->addWidget(explanation);
  auto* lists = new QHBoxLayout;
  lb_New = new QTreeWidget(this);
  lb_New->setObjectName(QStringLiteral("lb_New"));
  lb_New->setHeaderLabels({QStringLiteral("New TermIDs")});
  lb_New->setRootIsDecorated(false);
  lb_Mapping = new QTreeWidget(this);
  lb_Mapping->setObjectName(QStringLiteral("lb_Mapping"));
  lb_Mapping->setHeaderLabels({QStringLiteral("Original TermID"), QStringLiteral("New TermID")});
  lb_Mapping->setRootIsDecorated(false);
  auto* middle = new QVBoxLayout;
  b_Map = new QPushButton(QStringLiteral("Map -->"), this);
  b_Unmap = new QPushButton(QStringLiteral("<-- Unmap"), this);
  middle->addStretch(1);
  middle->addWidget(b_Map);
  middle->addWidget(b_Unmap);
  middle->addStretch(1);
  lists->addWidget(lb_New, 1);
  lists->addLayout(middle);
  lists->addWidget(lb_Mapping, 2);
  column->addLayout(lists, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  b_GoBack = new QPushButton(QStringLiteral("Go Back"), this);
  b_Continue = new QPushButton(QStringLiteral("Continue"), this);
  b_Continue->setDefault(true);
  buttons->addWidget(b_GoBack);
  buttons->addWidget(b_Continue);
  column->addLayout(buttons);
  // Nothing is selected or loaded yet, so all three stay off until SetData and the selection
  // signals work out their state.
  b_Map->setEnabled(false);
  b_Unmap->setEnabled(false);
  b_Continue->setEnabled(false);
  connect(lb_New, &QTreeWidget::itemSelectionChanged, this, &win_TermMappings::UpdateMappingButtonsStatus);
  connect(lb_Mapping, &QTreeWidget::itemSelectionChanged, this, &win_TermMappings::UpdateMappingButtonsStatus);
  connect(b_Map, &QPushButton::clicked, this, &win_TermMappings::b_Map_Action);
  connect(b_Unmap, &QPushButton::clicked, this, &win_TermMappings::b_Unmap_Action);
  connect(b_Continue, &QPushButton::clicked, this, &win_TermMappings::b_Continue_Action);
  connect(b_GoBack, &QPushButton::clicked, this, &win_TermMappings::b_GoBack_Action);
}

void win_TermMappings::SetData(const QStringList& originalIDs, const QStringList& newIDs) {
  pMappings.SetData(originalIDs, newIDs);
  lb_New->clear();
  for (const QString& id : newIDs) lb_New->addTopLevelItem(new QTreeWidgetItem(QStringList{id}));
  // Comes last because the button states it works out depend on both lists and on the new pairing.
  RefreshMappingRows();
}

void win_TermMappings::RefreshMappingRows() {
  // Keeps the index and not the item, because clear() deletes the items. With row 1 current when
  // Map is pressed, row 1 is current again after the rebuild, now shows its new TermID, and Unmap
  // is offered at once. Without a current item the index is -1 and nothing is reselected.
  const int selected = lb_Mapping->currentItem() ? lb_Mapping->indexOfTopLevelItem(lb_Mapping->currentItem()) : -1;
  lb_Mapping->clear();
  for (qsizetype row = 0; row < pMappings.OriginalIDs().size(); ++row)
    lb_Mapping->addTopLevelItem(
        new QTreeWidgetItem(QStringList{pMappings.OriginalIDs()[row], pMappings.MappedID(row)}));
  // SetData may have brought fewer rows than before; an index past the end is dropped.
  if (selected >= 0 && selected < lb_Mapping->topLevelItemCount())
    lb_Mapping->setCurrentItem(lb_Mapping->topLevelItem(selected));
  b_Continue->setEnabled(pMappings.IsOKToContinue());
  UpdateMappingButtonsStatus();
}

void win_TermMappings::UpdateMappingButtonsStatus() {
  b_Map->setEnabled(false);
  b_Unmap->setEnabled(false);
  QTreeWidgetItem* mapping = lb_Mapping->selectedItems().isEmpty() ? nullptr : lb_Mapping->selectedItems().front();
  if (!mapping) return;
  // Column 1 holds the new TermID. A row that has one offers only Unmap, so it must be unmapped
  // before the buttons let it take another; an empty one offers Map once a new TermID is selected
  // too.
  if (!mapping->text(1).isEmpty())
    b_Unmap->setEnabled(true);
  else
    b_Map->setEnabled(!lb_New->selectedItems().isEmpty());
}

void win_TermMappings::b_Map_Action() {
  // Calling front() on an empty selection would be undefined, and this method can be called
  // without the button.
  if (lb_Mapping->selectedItems().isEmpty() || lb_New->selectedItems().isEmpty()) return;
  pMappings.Map(lb_Mapping->indexOfTopLevelItem(lb_Mapping->selectedItems().front()),
                lb_New->selectedItems().front()->text(0));
  RefreshMappingRows();
}

void win_TermMappings::b_Unmap_Action() {
  if (lb_Mapping->selectedItems().isEmpty()) return;
  // lb_New is not rebuilt, so its selection survives and Map can be offered again right after the
  // unmapping.
  pMappings.Unmap(lb_Mapping->indexOfTopLevelItem(lb_Mapping->selectedItems().front()));
  RefreshMappingRows();
}

void win_TermMappings::b_Continue_Action() {
  // Repeats the test behind the button's state, since the action can also be reached without a
  // click, as ShowModal's callback shows.
  if (!pMappings.IsOKToContinue()) {
    ShowMessage(qvlTermMappings::ContinueRefusedMessage());
    return;
  }
  pWasContinue = true;
  Process_OK_Button_Clicked();
}

void win_TermMappings::b_GoBack_Action() {
  pWasContinue = false;
  Process_Cancel_Button_Clicked();
}

void win_TermMappings::ShowModal() {
  // Only the answer is reset; pairs made in an earlier showing stay until SetData is called again.
  pWasContinue = false;
  RunModalOrAnswer(zelk_DialogResponder<win_TermMappings>::AnswerFor(*this), [this] { b_Continue_Action(); });
}
