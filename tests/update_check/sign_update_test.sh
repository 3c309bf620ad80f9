#!/usr/bin/env bash
# The release script: it writes version.txt, the manifest and its signature
# for a plain version number, and refuses, writing nothing, any number the
# program would read differently.
#
#   sign_update_test.sh SIGN_UPDATE
set -uo pipefail
sign=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

"$sign" --new-key "$work/key.pem" "$work/key.pub.pem" >/dev/null || exit 1
printf 'MZ updater bytes\r\n' >"$work/updater.exe"

for version in 1.16.0 v116 116a ' 116' '116 ' 0116 0 -116 +116 2147483648 '' \
  $'\xef\xbb\xbf116' $'116\n'; do
  mkdir "$work/out"
  if "$sign" "$work/key.pem" "$work/updater.exe" "$version" "$work/out" 2>/dev/null; then
    fail "accepted '$version'"
  fi
  [ -z "$(ls -A "$work/out")" ] || fail "wrote files for '$version'"
  rm -rf "$work/out"
done

mkdir "$work/out"
"$sign" "$work/key.pem" "$work/updater.exe" 2147483647 "$work/out" >/dev/null ||
  fail "refused 2147483647"
[ "$(cat "$work/out/version.txt")" = 2147483647 ] || fail "version.txt: $(cat "$work/out/version.txt")"
expected="version 2147483647
size 18
sha256 $(openssl dgst -sha256 -r "$work/updater.exe" | cut -d ' ' -f 1)"
[ "$(cat "$work/out/Clockmonger_release.txt")" = "$expected" ] || fail "manifest differs"
openssl dgst -sha256 -verify "$work/key.pub.pem" -signature "$work/out/Clockmonger_release.txt.sig" \
  "$work/out/Clockmonger_release.txt" >/dev/null || fail "signature does not verify"

# An existing key is never overwritten.
"$sign" --new-key "$work/key.pem" "$work/other.pub.pem" 2>/dev/null && fail "overwrote a key"

[ "$failures" -eq 0 ] && echo "sign-update: all cases passed"
exit "$failures"
