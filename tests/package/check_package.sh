#!/usr/bin/env bash
# Makes the Debian package from a build tree with CPack and checks it: the
# files in their places, the declared dependencies, the desktop entry, the
# manual pages against the programs' own commands, the installed programs
# finding their data, and lintian without an error.
# Usage: check_package.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# gzip keeps the test quick; the release package uses xz.
(cd "$build" && cpack -G DEB -B "$work/out" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/out/quorvel_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no package was made"
case "$(basename "$deb")" in quorvel_2.0.0_*.deb) ;; *) fail "unexpected package name $(basename "$deb")" ;; esac

dpkg-deb -c "$deb" | awk '{ $1=$2=$3=$4=$5=""; sub(/^ +/, ""); print }' | sed 's/ -> .*//' >"$work/contents"
for path in \
  ./usr/bin/quorvel ./usr/bin/quorvel-cli \
  ./usr/share/quorvel/psSampleData.sqlite \
  ./usr/share/quorvel/html_Help/index.html \
  "./usr/share/quorvel/examples/Lakeside Middle School.qvrl" \
  ./usr/share/applications/org.quorvel.Quorvel.desktop \
  ./usr/share/mime/packages/org.quorvel.Quorvel.xml \
  ./usr/share/icons/hicolor/scalable/apps/org.quorvel.Quorvel.svg \
  ./usr/share/icons/hicolor/scalable/mimetypes/application-x-quorvel-document.svg \
  ./usr/share/man/man1/quorvel.1.gz ./usr/share/man/man1/quorvel-cli.1.gz \
  ./usr/share/doc/quorvel/copyright ./usr/share/doc/quorvel/changelog.gz; do
  grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
if grep -v -E '^\./usr(/|$)' "$work/contents" | grep -q .; then
  fail "files outside /usr: $(grep -v -E '^\./usr(/|$)' "$work/contents" | head -n 3 | tr '\n' ' ')"
fi

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6sql6 qt6-qpa-plugins libqt6sql6-sqlite libqt6sql6-odbc libpugixml1v5; do
  printf '%s' "$depends" | grep -q "$needed" || fail "Depends lacks $needed: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = quorvel ] || fail "wrong package name field"
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "wrong section"

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop="$root/usr/share/applications/org.quorvel.Quorvel.desktop"
grep -qx 'Exec=quorvel %F' "$desktop" || fail "the desktop entry does not start quorvel from the path"
grep -qx 'MimeType=application/x-quorvel-document;' "$desktop" || fail "the desktop entry lacks the document type"
if command -v desktop-file-validate >/dev/null 2>&1; then desktop-file-validate "$desktop" || fail "desktop entry invalid"; fi

# Every command the tool lists has its section in the manual page.
cli="$root/usr/bin/quorvel-cli"
commands=$("$cli" --help | sed -n '/^Commands:/,/^$/p' | sed -n 's/^  \([a-z][a-z-]*\)\( .*\)\{0,1\}$/\1/p')
[ "$(printf '%s\n' "$commands" | grep -c .)" -ge 10 ] || fail "too few commands read from --help"
page=$(gzip -dc "$root/usr/share/man/man1/quorvel-cli.1.gz")
for c in $commands; do
  printf '%s\n' "$page" | grep -qx "\.SS $c" || fail "the manual page lacks the command $c"
done
if command -v man >/dev/null 2>&1; then
  man -l "$root/usr/share/man/man1/quorvel.1.gz" >/dev/null 2>"$work/man.err" || fail "quorvel.1 does not render"
fi

# The installed tool finds the sample school in its share folder.
export XDG_RUNTIME_DIR="$work/run"; mkdir -m 700 "$XDG_RUNTIME_DIR"
"$cli" import --sample --school 200 -o "$work/cedar.qvrl" >"$work/import.log" 2>&1 ||
  { cat "$work/import.log" >&2; fail "the installed quorvel-cli cannot import the sample school"; }
"$cli" verify "$work/cedar.qvrl" >/dev/null || fail "the imported document does not verify"

if command -v lintian >/dev/null 2>&1; then
  lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
  cat "$work/lintian.log"
  if grep -q '^E: ' "$work/lintian.log"; then fail "lintian found errors"; fi
else
  echo "lintian is not installed; its check was skipped"
fi
echo "package checked: $(basename "$deb")"
