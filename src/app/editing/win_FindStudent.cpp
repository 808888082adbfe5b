/*
 * Lists students by name and returns the entry behind the selected row. Setup takes over the
 * vector, and the list model reads names from it through a callback, so row numbers in the view
 * are indexes into m_students. Find and a double-click end in the same OK handler, after which Ask
 * copies the selected entry out.
 */
#include "win_FindStudent.h"

#include "qvlListModel.h"
#include "zelk_OK_Cancel_Container.h"

#include <QListView>
#include <QVBoxLayout>

win_FindStudent::win_FindStudent(QWidget* parent) : zelk_DialogWindow(parent) {
  setWindowTitle(QStringLiteral("Find Student"));
  resize(360, 480);
  auto* column = new QVBoxLayout(this);
  m_model = new qvlListModel({QStringLiteral("Name")}, this);
  lb_Students = new QListView(this);
  lb_Students->setObjectName(QStringLiteral("lb_Students"));
  lb_Students->setModel(m_model);
  lb_Students->setUniformItemSizes(true);
  lb_Students->setSelectionMode(QAbstractItemView::SingleSelection);
  lb_Students->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* buttons = new zelk_OK_Cancel_Container(this);
  buttons->SetOKButtonCaption(QStringLiteral("Find"));
  column->addWidget(lb_Students, 1);
  column->addWidget(buttons);
  ConnectOKCancel(buttons);
  connect(lb_Students, &QListView::doubleClicked, this, [this] { Process_OK_Button_Clicked(); });
}

void win_FindStudent::Setup(std::vector<StudentLocationInfo> students) {
  m_students = std::move(students);
  // The callback captures this and reads m_students on demand, so the vector must not change
  // without a new SetRows call, or the row count would no longer match.
  m_model->SetRows(int(m_students.size()), [this](int row, int) { return m_students[size_t(row)].Name(); });
}

void win_FindStudent::SelectRow(int row) { lb_Students->setCurrentIndex(m_model->index(row, 0)); }

// The pointer leads into m_students and is good only until the next Setup or the end of the
// window.
const StudentLocationInfo* win_FindStudent::GetStudentLocationInfoForSelection() const {
  const QModelIndexList rows = lb_Students->selectionModel()->selectedRows();
  if (rows.isEmpty()) return nullptr;
  const int row = rows.front().row();
  return row >= 0 && row < int(m_students.size()) ? &m_students[size_t(row)] : nullptr;
}

std::optional<std::optional<StudentLocationInfo>> win_FindStudent::Ask(std::vector<StudentLocationInfo> students,
                                                                       QWidget* parent) {
  win_FindStudent window(parent);
  window.Setup(std::move(students));
  window.RunModalOrAnswer(zelk_DialogResponder<win_FindStudent>::AnswerFor(window),
                          [&] { window.Process_OK_Button_Clicked(); });
  if (!window.WasFind()) return std::nullopt;
  const StudentLocationInfo* chosen = window.GetStudentLocationInfoForSelection();
  // The entry is copied because the window dies on return. An empty inner optional still makes a
  // filled outer one, so Find without a selection differs from the nullopt of Cancel.
  return chosen ? std::optional<StudentLocationInfo>(*chosen) : std::optional<StudentLocationInfo>();
}
