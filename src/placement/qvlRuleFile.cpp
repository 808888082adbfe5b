/*
 * Converts placement rules between memory and a text format with one rule per line and tabs
 * between fields. Read cuts the bytes into numbered lines and passes each one that is neither
 * blank nor a comment to ReadLine, which checks it and fills a Line or returns a reason. A bad
 * line becomes a Problem and reading goes on, so one pass reports them all. Write produces the
 * same layout without validating, and the problem functions format what Read collected. One table
 * of kind words serves both directions.
 */
#include "qvlRuleFile.h"

#include "TextUtil.h"

#include <QStringDecoder>

#include <array>

namespace qvlRuleFile {

namespace {

struct KindName {
  Kind kind;
  const char* word;
};
// Searched by word when reading and by kind when writing. A kind without an entry would be unknown
// to ReadLine and get an empty word from KindWord.
constexpr std::array<KindName, 5> kKinds{{{Kind::kApart, "apart"},
                                          {Kind::kTogether, "together"},
                                          {Kind::kPin, "pin"},
                                          {Kind::kOut, "out"},
                                          {Kind::kFriends, "friends"}}};

// Splits a comma-separated list, each item trimmed; false (with the reason)
// when an item is empty.
bool SplitList(const QString& field, const QString& what, QStringList& items, QString& reason) {
  items.clear();
  // Splitting keeps empty parts, so "12,,15" fails on its second item and an empty field fails at
  // once. Success therefore means at least one item, which ReadLine relies on when it uses
  // first[0].
  for (const QString& part : field.split(QLatin1Char(','))) {
    const QString item = Text::Trim(part);
    if (item.isEmpty()) {
      reason = QStringLiteral("an empty %1 in \"%2\"").arg(what, Text::Trim(field));
      return false;
    }
    items << item;
  }
  return true;
}

// The first item named twice (letter case aside), or empty.
QString Repeated(const QStringList& items) {
  // Compares each item with those before it and returns the later spelling: "a,b,A" gives "A".
  for (int i = 1; i < items.size(); ++i)
    for (int j = 0; j < i; ++j)
      if (Text::Equals(items[i], items[j])) return items[i];
  return {};
}

// Reads one line that is neither blank nor a comment; empty when good.
QString ReadLine(const QString& text, Line& rule) {
  // A split yields at least one field, so fields[0] exists. On failure the rule may be partly
  // filled, and Read then discards it.
  const QStringList fields = text.split(QLatin1Char('\t'));
  const QString word = Text::Trim(fields[0]);
  bool known = false;
  for (const KindName& k : kKinds)
    if (Text::Equals(word, QLatin1String(k.word))) {
      rule.kind = k.kind;
      known = true;
    }
  if (!known) return QStringLiteral("\"%1\" is not a kind of rule (apart, together, pin, out or friends)").arg(word);
  const bool twoLists = rule.kind == Kind::kPin || rule.kind == Kind::kOut || rule.kind == Kind::kFriends;
  // Counts the kind word too: "apart", tab, numbers makes 2 fields, and a pin makes 3. One more
  // field is allowed, the note.
  const qsizetype needed = twoLists ? 3 : 2;
  if (fields.size() < needed) {
    switch (rule.kind) {
      case Kind::kPin: return QStringLiteral("a pin needs a student number and a section, each after a tab");
      case Kind::kOut: return QStringLiteral("a keep-out needs a student number and its sections, each after a tab");
      case Kind::kFriends:
        return QStringLiteral("a friend request needs a student number and the friends' numbers, each after a tab");
      default: return QStringLiteral("the student numbers are missing after a tab");
    }
  }
  if (fields.size() > needed + 1)
    return QStringLiteral("%1 fields where at most %2 belong").arg(fields.size()).arg(needed + 1);
  if (fields.size() == needed + 1) rule.note = Text::Trim(fields[needed]);

  QString reason;
  QStringList first;
  if (!SplitList(fields[1], QStringLiteral("student number"), first, reason)) return reason;
  if (!twoLists) {
    if (first.size() < 2) return QStringLiteral("a rule needs at least two students");
    if (const QString twice = Repeated(first); !twice.isEmpty())
      return QStringLiteral("student %1 is named twice").arg(twice);
    rule.numbers = first;
    return {};
  }
  // The first list of these kinds is the one student pinned, kept out or asking.
  if (first.size() != 1) return QStringLiteral("one student number is expected before the second tab");
  rule.numbers = first;
  QStringList second;
  const QString what = rule.kind == Kind::kFriends ? QStringLiteral("student number") : QStringLiteral("section");
  if (!SplitList(fields[2], what, second, reason)) return reason;
  if (const QString twice = Repeated(second); !twice.isEmpty()) return QStringLiteral("%1 is named twice").arg(twice);
  switch (rule.kind) {
    case Kind::kPin:
      if (second.size() != 1) return QStringLiteral("a student is pinned to one section");
      rule.sections = second;
      break;
    case Kind::kOut: rule.sections = second; break;
    // Only friend requests get here, since apart and together have returned above.
    default:
      if (second.size() > kMostFriends)
        return QStringLiteral("%1 friends where at most %2 may be asked for").arg(second.size()).arg(kMostFriends);
      for (const QString& n : second)
        if (Text::Equals(n, first[0])) return QStringLiteral("student %1 asks for itself").arg(n);
      // The asker stays first with the friends after it, the order in which Write takes them apart
      // again.
      rule.numbers << second;
      break;
  }
  return {};
}

// A tab or line end inside a value would start a new field or line in the file, so each becomes a
// space.
QString Clean(const QString& text) {
  QString t = text;
  for (QChar& c : t)
    if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
  return Text::Trim(t);
}

}  // namespace

QString KindWord(Kind kind) {
  for (const KindName& k : kKinds)
    if (k.kind == kind) return QLatin1String(k.word);
  return {};
}

Parsed Read(QByteArrayView bytes) {
  Parsed parsed;
  // Skips a UTF-8 byte order mark, which would otherwise become part of the first line's text.
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
  int lineNumber = 0;
  qsizetype pos = 0;
  const qsizetype size = bytes.size();
  while (pos < size) {
    qsizetype end = pos;
    while (end < size && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    const QByteArrayView raw = bytes.sliced(pos, end - pos);
    // CR+LF ends one line, as do CR and LF alone.
    pos = end;
    // Takes one line end only: for CR+LF both steps run, for LF alone pos still equals end, and
    // for CR, CR the second is left to end a blank line of its own.
    if (pos < size && bytes[pos] == '\r') ++pos;
    if (pos < size && bytes[pos] == '\n' && (pos == end || bytes[pos - 1] == '\r')) ++pos;
    // Counted before any line is skipped, so that reported numbers match what an editor shows.
    ++lineNumber;

    // A new stateless decoder for each line keeps bad bytes from affecting the next one, and makes
    // a sequence cut off at the line's end an error.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The QString type matters: decode returns a lazy result, and converting it is what does the
    // work hasError then reports on.
    const QString text = decoder.decode(raw);
    if (decoder.hasError()) {
      parsed.problems.push_back({lineNumber, QStringLiteral("the line is not UTF-8 text")});
      continue;
    }
    if (text.contains(QChar(0))) {
      parsed.problems.push_back({lineNumber, QStringLiteral("the line holds a NUL character")});
      continue;
    }
    const QString trimmed = Text::Trim(text);
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;
    Line rule;
    rule.line = lineNumber;
    // Gets the untrimmed text, so that tabs at either end still separate fields: "apart", tab,
    // "1,2", tab has an empty note.
    if (const QString reason = ReadLine(text, rule); !reason.isEmpty())
      parsed.problems.push_back({lineNumber, reason});
    else
      parsed.rules.push_back(std::move(rule));
  }
  return parsed;
}

QString ProblemText(const Problem& problem) {
  // The reason goes in last, so a percent sign and digit quoted from the file are not taken for a
  // placeholder.
  return QStringLiteral("Line %1: %2.").arg(problem.line).arg(problem.reason);
}

// With 5 problems and most = 3 this gives three lines and "... and 2 more."
QString ProblemsText(const std::vector<Problem>& problems, int most) {
  QStringList lines;
  for (size_t i = 0; i < problems.size() && int(i) < most; ++i) lines << ProblemText(problems[i]);
  if (int(problems.size()) > most) lines << QStringLiteral("... and %1 more.").arg(int(problems.size()) - most);
  return lines.join(QLatin1Char('\n'));
}

QByteArray Write(const std::vector<Line>& rules) {
  // The leading # makes Read skip this line as a comment.
  QString text = QStringLiteral(
      "# Quorvel placement rules: kind, tab, student numbers (pin, out and friends: one number, tab, "
      "sections or friends), and an optional tab and note.\n");
  for (const Line& rule : rules) {
    QStringList numbers;
    for (const QString& n : rule.numbers) numbers << Clean(n);
    QStringList fields{KindWord(rule.kind)};
    switch (rule.kind) {
      case Kind::kApart:
      case Kind::kTogether: fields << numbers.join(QLatin1Char(',')); break;
      case Kind::kPin:
      case Kind::kOut: {
        QStringList sections;
        for (const QString& s : rule.sections) sections << Clean(s);
        // value(0) gives an empty string where the rule has no numbers, instead of reading past
        // the end.
        fields << numbers.value(0) << sections.join(QLatin1Char(','));
        break;
      }
      // Numbers 7, 8, 9 are written as 7, a tab, then "8,9".
      case Kind::kFriends: fields << numbers.value(0) << numbers.mid(1).join(QLatin1Char(',')); break;
    }
    // An empty note adds no field, so the line has no trailing tab.
    if (const QString note = Clean(rule.note); !note.isEmpty()) fields << note;
    text += fields.join(QLatin1Char('\t'));
    text += QLatin1Char('\n');
  }
  return text.toUtf8();
}

}  // namespace qvlRuleFile
