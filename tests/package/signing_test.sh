#!/usr/bin/env bash
# Packages the release again with a throwaway self-signed certificate made
# here, and checks with osslsigncode that every program a user receives
# carries a valid Authenticode signature: the installer, the program in the
# zip, and the program and uninstaller the installer puts on disk (installed
# silently in a Wine prefix of this test's own).
#   signing_test.sh BUILD_DIR WORK_DIR PACKAGE_NAME
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1 work=$2 name=$3

rm -rf "$work"
mkdir -p "$work"
cd "$work"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Clockmonger test signer" \
  -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
  -keyout key.pem -out cert.pem 2>/dev/null

cpack --config "$build/CPackConfig.cmake" -B "$work/out" \
  -D CPACK_CLOCKMONGER_SIGN_CERT="$work/cert.pem" \
  -D CPACK_CLOCKMONGER_SIGN_KEY="$work/key.pem" >cpack.log 2>&1 ||
  { cat cpack.log; exit 1; }

failed=0
verify() {
  if osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >verify.log 2>&1; then
    echo "signed: $2"
  else
    echo "NOT SIGNED: $2"
    cat verify.log
    failed=1
  fi
}

verify "out/$name-setup.exe" "the installer"
mkdir unpacked
(cd unpacked && cmake -E tar xf "../out/$name.zip")
verify "unpacked/$name/Clockmonger.exe" "the program in the zip"

prefix="$work/wineprefix"
WINEPREFIX=$prefix "$root/tools/wine-run" "$prefix" "out/$name-setup.exe" /S
installed=$(find "$prefix/drive_c/users" -path '*/AppData/Local/Programs/Clockmonger' -type d)
WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
if [ -z "$installed" ]; then
  echo "the signed installer installed nothing"
  exit 1
fi
verify "$installed/Clockmonger.exe" "the installed program"
verify "$installed/Uninstall.exe" "the uninstaller"

# The build tree's own program stays as the linker wrote it.
if osslsigncode verify -CAfile "$work/cert.pem" -in "$build/app/Clockmonger.exe" >/dev/null 2>&1; then
  echo "the build tree's program was signed in place"
  failed=1
fi
exit $failed
