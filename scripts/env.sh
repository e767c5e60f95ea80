# Sourced by the scripts: where the trees and the Wine prefix live, and a
# virtual display when there is none. Never falls back to someone's desktop:
# without DISPLAY an Xvfb of our own is started.
LORVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export LORVO_ROOT
export LORVO_WIN32_BUILD="$LORVO_ROOT/build/win32"
export LORVO_WIN64_BUILD="$LORVO_ROOT/build/win64"
export LORVO_NATIVE_BUILD="$LORVO_ROOT/build/native"

# The program is a 32-bit Windows program, and build/win32 is what ships.
# Wine runs 32-bit programs only where the Linux kernel runs 32-bit binaries;
# where it cannot (some virtual machines), the same sources are also built
# for 64-bit Windows in build/win64, and that tree is the one run and tested.
if [ -z "${LORVO_RUN_BUILD:-}" ]; then
  if /usr/lib/wine/wine --version >/dev/null 2>&1; then
    LORVO_RUN_BUILD="$LORVO_WIN32_BUILD"
  else
    LORVO_RUN_BUILD="$LORVO_WIN64_BUILD"
  fi
fi
export LORVO_RUN_BUILD
# Debian's "wine" picks the 32-bit loader whenever it is installed, even
# where it cannot run.
if [ "$LORVO_RUN_BUILD" = "$LORVO_WIN32_BUILD" ]; then
  export WINEARCH=win32 LORVO_WINE=wine
else
  export WINEARCH=win64 LORVO_WINE=/usr/lib/wine/wine64
fi
export WINEPREFIX="${WINEPREFIX:-$LORVO_RUN_BUILD/wineprefix}"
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

# Makes the Wine prefix once, without any installer prompt: Wine's own fonts
# (the window captions' Marlett glyphs need them in the prefix), the dialogs'
# font mapped to a Palatino-metric font that is installed, and a virtual
# desktop with a task bar, so windows get real frames and a notification area.
lorvo_prepare_prefix() {
  local ready="$WINEPREFIX/.lorvo-ready-2"
  if [ ! -f "$ready" ]; then
    mkdir -p "$WINEPREFIX"
    wineserver -k >/dev/null 2>&1 || true
    "$LORVO_WINE" wineboot -u </dev/null >/dev/null 2>&1 || true
    wineserver -w
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    local key
    for key in \
      'HKCU\Software\Wine\Fonts\Replacements|Palatino Linotype|P052' \
      'HKCU\Software\Wine\Explorer|Desktop|Default' \
      'HKCU\Software\Wine\Explorer\Desktops|Default|1280x1024'; do
      IFS='|' read -r path name value <<<"$key"
      "$LORVO_WINE" reg add "$path" /v "$name" /t REG_SZ /d "$value" /f </dev/null >/dev/null 2>&1
    done
    wineserver -w
    touch "$ready"
  fi
  # A persistent server with Wine's own services already running, started
  # here with no terminal attached: services that a test program started
  # would inherit ctest's output pipe and keep it waiting.
  wineserver -p >/dev/null 2>&1 </dev/null || true
  "$LORVO_WINE" wineboot </dev/null >/dev/null 2>&1 || true
}

lorvo_configure_builds() {
  cmake -S "$LORVO_ROOT" -B "$LORVO_NATIVE_BUILD" -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc >/dev/null
  cmake -S "$LORVO_ROOT" -B "$LORVO_WIN32_BUILD" -DCMAKE_TOOLCHAIN_FILE="$LORVO_ROOT/cmake/mingw-i686.cmake" >/dev/null
  if [ "$LORVO_RUN_BUILD" = "$LORVO_WIN64_BUILD" ]; then
    cmake -S "$LORVO_ROOT" -B "$LORVO_WIN64_BUILD" -DCMAKE_TOOLCHAIN_FILE="$LORVO_ROOT/cmake/mingw-x86_64.cmake" >/dev/null
  fi
}

lorvo_build_all() {
  cmake --build "$LORVO_NATIVE_BUILD" -j "$LORVO_JOBS"
  cmake --build "$LORVO_WIN32_BUILD" -j "$LORVO_JOBS"
  if [ "$LORVO_RUN_BUILD" = "$LORVO_WIN64_BUILD" ]; then
    cmake --build "$LORVO_WIN64_BUILD" -j "$LORVO_JOBS"
  fi
}

# The print tests print to a real CUPS queue, "LorvoPDF", whose jobs land as
# PDF files in ~/PDF (cups-pdf). Starts the scheduler when it does not run
# (there is no service manager here) and adds the queue once; safe to call
# again, quiet, and harmless where CUPS is not installed.
lorvo_start_printer() {
  command -v cupsd >/dev/null 2>&1 || return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo -n"
  if ! lpstat -r 2>/dev/null | grep -qx 'scheduler is running'; then
    $sudo mkdir -p /run/cups
    $sudo cupsd </dev/null >/dev/null 2>&1 || true
    for _ in $(seq 100); do
      lpstat -r 2>/dev/null | grep -qx 'scheduler is running' && break
      sleep 0.1
    done
  fi
  if ! lpstat -p LorvoPDF >/dev/null 2>&1; then
    $sudo lpadmin -p LorvoPDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd </dev/null >/dev/null 2>&1 || true
  fi
  if ! lpstat -d 2>/dev/null | grep -q 'system default destination:'; then
    $sudo lpadmin -d LorvoPDF </dev/null >/dev/null 2>&1 || true
  fi
  lpstat -p LorvoPDF >/dev/null 2>&1
}
