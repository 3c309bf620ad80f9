#!/usr/bin/env bash
# Makes the release folders the update-check tests serve, each with a
# Clockmonger_release.txt and its .sig:
#   good/        the release script's own output for the fixture as 116
#   other_key/   the same manifest signed with the other key
#   not_newer/, size_missing/, version_twice/, crlf/
#                hand-made manifests, signed with the test key
#
#   make_release_fixtures.sh SIGN_UPDATE TEST_KEY OTHER_KEY UPDATER FOLDER
set -euo pipefail
sign=$1
key=$2
other_key=$3
updater=$4
out=$5

rm -rf "$out"
mkdir -p "$out/good" "$out/other_key"
"$sign" "$key" "$updater" 116 "$out/good" >/dev/null
"$sign" "$other_key" "$updater" 116 "$out/other_key" >/dev/null

size=$(wc -c <"$updater" | tr -d ' ')
sha256=$(openssl dgst -sha256 -r "$updater" | cut -d ' ' -f 1)
upper=$(tr 'a-f' 'A-F' <<<"$sha256")
variant() {
  mkdir -p "$out/$1"
  printf "$2" >"$out/$1/Clockmonger_release.txt"
  openssl dgst -sha256 -sign "$key" -out "$out/$1/Clockmonger_release.txt.sig" \
    "$out/$1/Clockmonger_release.txt"
}
variant not_newer "version 115\nsize $size\nsha256 $sha256\n"
variant size_missing "version 116\nsha256 $sha256\n"
variant version_twice "version 116\nsize $size\nversion 117\nsha256 $sha256\n"
# What a hand edit on another system might leave: CRLF, upper-case hex, a key
# this program does not know, no final line end.
variant crlf "notes first release with a manifest\r\nsha256 $upper\r\nsize $size\r\nversion 116"
