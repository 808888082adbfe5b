#pragma once
// The rule file: placement rules as tab-separated text, one rule a line
// (docs/placement-rules.md gives the format). Reading is a pure function
// over the file's bytes: it names students by their student numbers and
// sections by their keys, exactly as written, and knows nothing of a
// document; resolving the numbers and keys is the import command's work.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

namespace qvlRuleFile {

// The kind words of the file, in the order the kinds are listed.
enum class Kind { kApart, kTogether, kPin, kOut, kFriends };

// The word a kind is written with ("apart", "together", "pin", "out",
// "friends").
QString KindWord(Kind kind);

struct Line {
  int line = 0;  // its line number in the file, from 1 (0 for a rule not read from a file)
  Kind kind = Kind::kApart;
  // The students by number; for friends the first is the one who asked.
  QStringList numbers;
  // The section keys of a pin (one) or a keep-out (one or more).
  QStringList sections;
  QString note;
};

struct Problem {
  int line = 0;
  QString reason;
};

struct Parsed {
  std::vector<Line> rules;
  // Every line that cannot be read, in file order; the rules are only to be
  // used when this is empty.
  std::vector<Problem> problems;
};

// Reads a rule file: UTF-8 with or without a byte-order mark, lines ended
// by CR, LF or CR+LF, blank lines and lines starting with "#" skipped.
Parsed Read(QByteArrayView bytes);

// "Line N: reason".
QString ProblemText(const Problem& problem);
// The problems, one a line, at most `most` of them followed by a count of
// the rest.
QString ProblemsText(const std::vector<Problem>& problems, int most = 20);

// The file's text for these rules: UTF-8 without a byte-order mark, a
// comment line first, LF line ends. Tabs and line breaks in a note become
// blanks so that the file reads back as written.
QByteArray Write(const std::vector<Line>& rules);

// The most other students a friend request names.
constexpr int kMostFriends = 5;

}  // namespace qvlRuleFile
