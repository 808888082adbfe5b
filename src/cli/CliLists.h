#pragma once
// quorvel-cli sections, students, student and find: the section and student
// lists with their commands, a student's house and team as Student Details
// changes them, and where a section or a student is, through the editing
// library the windows use.

#include "CliCommands.h"

#include <QString>

namespace Cli {

// The help of one of the four commands; empty for any other command.
QString ListsHelp(const QString& command);
int Sections(const QStringList& args, Streams s);
int Students(const QStringList& args, Streams s);
int Student(const QStringList& args, Streams s);
int Find(const QStringList& args, Streams s);

}  // namespace Cli
