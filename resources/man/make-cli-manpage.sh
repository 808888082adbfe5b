#!/bin/sh
# Writes the manual page of quorvel-cli to standard output from the program's
# own help texts (its overview and each command's --help), so the page lists
# exactly the commands and options the program has.
# Usage: make-cli-manpage.sh PATH/TO/quorvel-cli VERSION
set -eu
cli="$1"
version="$2"

# Help text as roff: literal backslashes, minus signs, and lines that would
# otherwise start a request.
roff() {
  sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"
}

overview=$("$cli" --help)
commands=$(printf '%s\n' "$overview" |
  sed -n '/^Commands:/,/^$/p' | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p; s/^  \([a-z][a-z-]*\)$/\1/p')

cat <<HEAD
.TH QUORVEL-CLI 1 "" "Quorvel $version" "User Commands"
.SH NAME
quorvel-cli \\- work on Quorvel documents without a window
.SH SYNOPSIS
.B quorvel-cli
.I COMMAND
.RI [ ARGS ]
.br
.B quorvel-cli
.RB [ \\-\\-help | \\-\\-version ]
.SH DESCRIPTION
.B quorvel-cli
is the headless front end of Quorvel. Each command opens a document, does
what the program's window does with the same options (the same rules, the
same messages and the same undo bookkeeping) and, where it changes the
document, saves the result to the file named by
.BR \\-o ,
as Save As does. Messages go to standard error; listings and
.B \\-\\-json
output go to standard output.
.SH OVERVIEW
.nf
HEAD
printf '%s\n' "$overview" | sed -n '1,/^Copyright/p' | sed '/^quorvel-cli (/,$d' | roff
echo ".fi"
echo ".SH COMMANDS"
for c in $commands; do
  echo ".SS $c"
  echo ".nf"
  "$cli" "$c" --help 2>&1 | roff
  echo ".fi"
done
cat <<'TAIL'
.SH EXIT STATUS
0 when the command is done; 1 when it ran but refused or reported a problem;
2 for wrong usage, or a file that cannot be read or written.
.SH FILES
.TP
.I /usr/share/quorvel/psSampleData.sqlite
the sample school database that
.B import \-\-sample
reads.
.TP
.I /usr/share/quorvel/examples
example documents.
.SH SEE ALSO
.BR quorvel (1)
TAIL
