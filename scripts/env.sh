# Sourced by the scripts: where the trees and the Wine prefix live, and a
# virtual display when there is none. Never falls back to someone's desktop:
# without DISPLAY an Xvfb of our own is started.
LORVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export LORVO_ROOT
export LORVO_WIN32_BUILD="$LORVO_ROOT/build/win32"
export LORVO_NATIVE_BUILD="$LORVO_ROOT/build/native"
export WINEPREFIX="${WINEPREFIX:-$LORVO_WIN32_BUILD/wineprefix}"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LORVO_JOBS="${LORVO_JOBS:-$(nproc)}"

lorvo_start_display() {
  if [ -n "${DISPLAY:-}" ]; then return 0; fi
  local n
  for n in $(seq 91 130); do
    [ -e "/tmp/.X${n}-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    LORVO_XVFB_PID=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      sleep 0.1
    done
    if kill -0 "$LORVO_XVFB_PID" 2>/dev/null; then
      export DISPLAY=":$n"
      return 0
    fi
  done
  echo "could not start Xvfb" >&2
  return 1
}

lorvo_stop_display() {
  if [ -n "${LORVO_XVFB_PID:-}" ]; then kill "$LORVO_XVFB_PID" 2>/dev/null || true; fi
}

# Makes the Wine prefix once, without any installer prompt, and maps the
# dialogs' font to a Palatino-metric font that is installed.
lorvo_prepare_prefix() {
  if [ -f "$WINEPREFIX/.lorvo-ready" ]; then
    wineserver -p >/dev/null 2>&1 || true
    return 0
  fi
  mkdir -p "$WINEPREFIX"
  wineboot -u >/dev/null 2>&1 || true
  wineserver -w
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Palatino Linotype" /t REG_SZ /d "P052" /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.lorvo-ready"
  wineserver -p >/dev/null 2>&1 || true
}

lorvo_configure_builds() {
  cmake -S "$LORVO_ROOT" -B "$LORVO_WIN32_BUILD" -DCMAKE_TOOLCHAIN_FILE="$LORVO_ROOT/cmake/mingw-i686.cmake" >/dev/null
  cmake -S "$LORVO_ROOT" -B "$LORVO_NATIVE_BUILD" -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc >/dev/null
}
