# Sourced by the scripts that run the Windows tests under Wine. start_wine_tests
# readies what they share: a headless X server, and a fresh Wine prefix
# under the build tree, booted, with its server kept up between tests.
# stop_wine_tests ends both again.
# shellcheck source=tools/xvfb.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

wine_tests_prefix=""

start_wine_tests() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  wine_tests_prefix="$root/build/win64/wineprefix"
  # A fresh prefix for every run, so no state leaks between runs.
  WINEPREFIX=$wine_tests_prefix wineserver -k >/dev/null 2>&1 || true
  rm -rf "$wine_tests_prefix" "$wine_tests_prefix.lock"
  start_xvfb || return 1
  # Every prefix the tests make (this one and the package tests' own) gets
  # one Wine desktop the size of the screen, with a taskbar for the tray
  # icon, as on Windows. On the bare X server Wine would wait up to 2 s for
  # a window manager at every window that closes.
  export WINE_RUN_DESKTOP=$xvfb_screen
  # Booted here, so the desktop's process holds none of a test's output.
  WINEPREFIX=$wine_tests_prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    "$root/tools/wine-run" "$wine_tests_prefix" cmd /c exit >/dev/null 2>&1 || true
  # One Wine server for the whole run instead of one per test.
  WINEPREFIX=$wine_tests_prefix wineserver -p 600 >/dev/null 2>&1 || true
}

stop_wine_tests() {
  if [ -n "$wine_tests_prefix" ]; then
    WINEPREFIX=$wine_tests_prefix wineserver -k >/dev/null 2>&1 || true
  fi
  stop_xvfb
}
