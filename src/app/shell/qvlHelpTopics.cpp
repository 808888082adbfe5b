/*
 * Maps window class names and message beginnings to guide pages and opens those pages. KeyFilter
 * turns F1 into a class name, looks it up with ForWindow and hands the topic to Open. Open finds
 * the page in the folder of the guide's index file and passes its address to zelk_AppServices.
 * Both tables are fixed; the only changeable state is the index path set through SetGuideIndex,
 * which the next Open reads.
 */
#include "qvlHelpTopics.h"

#include "App.h"
#include "UserServices.h"
#include "zelk_AppServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QUrl>
#include <QWidget>

namespace qvlHelpTopics {

namespace {

// The key is a whole class name in kWindows and the beginning of a message in kMessages. The page
// is a file name relative to the guide's index, with an optional "#" and anchor.
struct Topic {
  const char* key;
  const char* page;
};

// Windows by class name.
const Topic kWindows[] = {
    {"win_NewOrOpen", "start.html"},
    {"win_Import", "start.html#wizard"},
    {"win_TermMappings", "start.html#school"},
    {"win_MultipleWarningsConfirmation", "start.html#review"},
    {"win_PSLoadingErrorDetails", "start.html#loading"},
    {"win_AutoDistribute", "distribute.html"},
    {"win_AutoGroup", "organise.html#group"},
    {"win_GroupOptions", "organise.html#group"},
    {"win_EditGroupOption", "organise.html#group"},
    {"win_AutoLayout", "organise.html#layout"},
    {"win_ChooseHRField", "organise.html#homerooms"},
    {"win_SelectStudents", "organise.html#select"},
    {"win_EditSection", "sections.html#edit"},
    {"win_Sections", "sections.html#lists"},
    {"win_FindSection", "sections.html#find"},
    {"win_Courses", "sections.html#find"},
    {"win_FindStudent", "students.html"},
    {"win_Students", "students.html"},
    {"win_StudentDetails", "students.html"},
    {"win_TextReport", "reports.html#admin"},
    {"win_TeamCounts", "reports.html#counts"},
    {"win_Balance", "reports.html#balance"},
    {"win_FloatingSectionInfo", "reports.html#info"},
    {"win_SelectFieldsForSectionInfoStats", "reports.html#info"},
    {"win_ExportOptions", "export.html"},
    {"win_ExportPreview", "export.html"},
    {"win_ExportClassListOptions", "export.html"},
    {"win_Preferences", "preferences.html"},
    {"win_FileSettings", "preferences.html"},
    {"win_PlacementRules", "rules.html#window"},
    {"win_EvenOutSections", "distribute.html#even"},
    {"win_Versions", "versions.html"},
};

// Messages by how they begin.
const Topic kMessages[] = {
    {"Could not connect to the data source.", "messages.html#import"},
    {"You don't have a keychain.", "messages.html#import"},
    {"Keychain error.", "messages.html#import"},
    {"You cannot select terms from multiple school years", "messages.html#import"},
    {"You must select valid and complete mappings", "messages.html#import"},
    {"There was a problem saving the file.", "messages.html#files"},
    {"There was a problem reading from the file.", "messages.html#files"},
    {"There was a problem with the format of the file", "messages.html#files"},
    {"The file is not an ", "messages.html#files"},
    {"Cannot recognize file format.", "messages.html#files"},
    {"A section must be empty before being made dependent only.", "messages.html#editing"},
    {"There is already a section with that Course Name and Section Number", "messages.html#editing"},
    {"Editing sections has been disabled for this file.", "preferences.html"},
    {"Adding sections has been disabled for this file.", "preferences.html"},
    {"Exporting has been disabled for this file.", "preferences.html"},
    {"Viewing section details has been disabled for this file.", "preferences.html"},
    {"Select at least two students (loose, or picked inside boxes) for this rule.", "messages.html#rules"},
    {"The rule file cannot be imported; nothing was imported.", "rules.html#files"},
    {"Select the students to pin (picked inside their sections).", "messages.html#rules"},
    {"None of the selected students is in a section, so none was pinned.", "messages.html#rules"},
};

// Returns a reference to the one stored path, so that SetGuideIndex can assign through it. The
// path is created at the first call, which avoids depending on the order in which globals are
// initialised.
QString& GuideIndexOverride() {
  static QString path;
  return path;
}

}  // namespace

void SetGuideIndex(const QString& indexPath) { GuideIndexOverride() = indexPath; }

// The whole name must match, including case, so a class derived from a listed window needs its own
// row.
QString ForWindow(const QString& className) {
  for (const Topic& t : kWindows)
    if (className == QLatin1String(t.key)) return QString::fromUtf8(t.page);
  return {};
}

// The first matching row wins, so a longer beginning must stand before a shorter one that it
// starts with. Matching the beginning lets messages vary in their endings: "The file is not an "
// covers whatever follows it.
QString ForMessage(const QString& message) {
  for (const Topic& t : kMessages)
    if (message.startsWith(QString::fromUtf8(t.key))) return QString::fromUtf8(t.page);
  return {};
}

// Repeats are kept: "students.html" appears once for each of its three windows.
std::vector<QString> AllTopics() {
  std::vector<QString> all;
  for (const Topic& t : kWindows) all.push_back(QString::fromUtf8(t.page));
  for (const Topic& t : kMessages) all.push_back(QString::fromUtf8(t.page));
  return all;
}

bool Open(const QString& topic) {
  const QFileInfo index(GuideIndexOverride().isEmpty() ? App::HelpIndexPath(QCoreApplication::applicationDirPath())
                                                       : GuideIndexOverride());
  if (!index.exists()) {
    ShowMessage(QStringLiteral("There was a problem with the help files (2)."));
    return false;
  }
  // The anchor is split off because fromLocalFile would treat "#" as part of the file name. In
  // "sections.html#edit" the mark is at 13, so the first 13 characters name the file and the text
  // from 14, "edit", becomes the fragment. Without a mark the whole topic is the file name.
  const qsizetype hash = topic.indexOf(QLatin1Char('#'));
  QUrl address = QUrl::fromLocalFile(index.dir().filePath(hash < 0 ? topic : topic.left(hash)));
  if (hash >= 0) address.setFragment(topic.mid(hash + 1));
  return zelk_AppServices::OpenURL(address);
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
  // The type is tested first because the casts to QKeyEvent are valid only for key events. An
  // application-wide filter also sees objects that are not widgets, such as the native window's
  // QWindow, so the widget test must come before the cast below. F1 with a modifier, such as
  // Shift, is left alone.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier && watched->isWidgetType()) {
    // Focus is usually in a control inside the window, so the lookup starts from its top-level
    // window. The meta-object gives the window's own class name only if that class declares
    // Q_OBJECT; otherwise it gives the nearest base class that does.
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    const QString topic = window ? ForWindow(QString::fromUtf8(window->metaObject()->className())) : QString();
    if (!topic.isEmpty()) {
      Open(topic);
      // The key is used up even when Open fails. In a window without a topic it goes on to the
      // widget as usual.
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qvlHelpTopics
