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
# Only a Wine that is installed can tell, so the scripts decide again after
# scripts/setup (lorvo_setup); a tree or prefix given by the caller stays.
LORVO_GIVEN_RUN_BUILD="${LORVO_RUN_BUILD:-}"
LORVO_GIVEN_WINEPREFIX="${WINEPREFIX:-}"
lorvo_choose_tree() {
  LORVO_RUN_BUILD="$LORVO_GIVEN_RUN_BUILD"
  if [ -z "$LORVO_RUN_BUILD" ]; then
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
  export WINEPREFIX="${LORVO_GIVEN_WINEPREFIX:-$LORVO_RUN_BUILD/wineprefix}"
}
lorvo_choose_tree

# Installs what is missing, then decides the tree with the Wine installed.
lorvo_setup() {
  "$LORVO_ROOT/scripts/setup"
  lorvo_choose_tree
}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LORVO_JOBS="${LORVO_JOBS:-$(nproc)}"

lorvo_start_display() {
  if [ -n "${DISPLAY:-}" ]; then return 0; fi
  local n
  for n in $(seq 91 130); do
    if [ -e "/tmp/.X${n}-lock" ]; then
      # A lock whose server is gone (a killed run) would close this number
      # for good: take it back.
      local owner
      owner=$(tr -dc '0-9' <"/tmp/.X${n}-lock" 2>/dev/null)
      if [ -n "$owner" ] && kill -0 "$owner" 2>/dev/null; then continue; fi
      rm -f "/tmp/.X${n}-lock" "/tmp/.X11-unix/X$n" 2>/dev/null || continue
    fi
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

# The program as a user has it: copied to C:\Program Files\Lorvo Calendar\ of
# the prefix, so the per-user data folder applies.
LORVO_PROGRAM='C:\Program Files\Lorvo Calendar\LorvoCal.exe'
lorvo_install_program() {  # [program file, default: the run tree's]
  local dir="$WINEPREFIX/drive_c/Program Files/Lorvo Calendar"
  local program="${1:-$LORVO_RUN_BUILD/LorvoCal.exe}"
  mkdir -p "$dir"
  cp "$program" "$dir/LorvoCal.exe"
  # The three sounds lie beside the program in its tree (a program built
  # before they existed has none).
  local sound
  for sound in Start.wav Ring.wav Pick.wav; do
    if [ -f "$(dirname "$program")/$sound" ]; then
      cp "$(dirname "$program")/$sound" "$dir/$sound"
    fi
  done
}

# The installed program's data folder, %APPDATA%\Lorvo Calendar, as a Linux
# path in LORVO_DATA_DIR; its files are moved to LORVO_DATA_DIR.before-check
# until lorvo_put_data_back, so a check starts from an empty folder and
# leaves the user's files as they were.
lorvo_put_data_aside() {
  local appdata
  appdata=$("$LORVO_WINE" cmd /c 'echo %APPDATA%' </dev/null 2>/dev/null | tr -d '\r')
  case "$appdata" in
    [Cc]:\\*) ;;
    *) echo "APPDATA of the prefix is '$appdata', not on drive C" >&2; return 1 ;;
  esac
  LORVO_DATA_DIR="$WINEPREFIX/drive_c/$(printf '%s' "${appdata:3}" | tr '\\' /)/Lorvo Calendar"
  LORVO_SAVED_DATA_DIR="$LORVO_DATA_DIR.before-check"
  rm -rf "$LORVO_SAVED_DATA_DIR"
  if [ -d "$LORVO_DATA_DIR" ]; then mv "$LORVO_DATA_DIR" "$LORVO_SAVED_DATA_DIR"; else mkdir -p "$LORVO_SAVED_DATA_DIR"; fi
  mkdir -p "$LORVO_DATA_DIR"
}
lorvo_put_data_back() {
  if [ -n "${LORVO_DATA_DIR:-}" ] && [ -d "${LORVO_SAVED_DATA_DIR:-}" ]; then
    rm -rf "$LORVO_DATA_DIR"
    mv "$LORVO_SAVED_DATA_DIR" "$LORVO_DATA_DIR"
  fi
}

# True when a window titled exactly $1 is shown on the display.
lorvo_window_shown() {
  local id
  for id in $(xwininfo -display "$DISPLAY" -root -tree 2>/dev/null |
              grep -F "\"$1\"" | awk '{print $1}'); do
    xwininfo -display "$DISPLAY" -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && return 0
  done
  return 1
}

# Waits up to $2 seconds for the window titled $1 while process $3 runs.
# 0: the window is shown; 1: the time ran out; 2: the process ended first.
lorvo_wait_for_window() {
  local deadline=$(($(date +%s) + $2))
  while [ "$(date +%s)" -le "$deadline" ]; do
    lorvo_window_shown "$1" && return 0
    kill -0 "$3" 2>/dev/null || return 2
    sleep 0.5
  done
  return 1
}

# Starts the installed program in the background with its Wine messages in
# the file $1; its process id in LORVO_PROGRAM_PID. Messages of the loader
# (a library that cannot be loaded) are kept, the rest of Wine's are not.
lorvo_start_program() {
  WINEDEBUG=-all,err+module "$LORVO_WINE" "$LORVO_PROGRAM" </dev/null >"$1" 2>&1 &
  LORVO_PROGRAM_PID=$!
}

# Waits for the started program's main window ("LorvoCal"); when it does not
# appear, says why on stderr with the end of the log $1 and returns 1.
lorvo_expect_main_window() {
  local status=0
  lorvo_wait_for_window LorvoCal "${2:-60}" "$LORVO_PROGRAM_PID" || status=$?
  [ $status -eq 0 ] && return 0
  if [ $status -eq 2 ]; then
    local code=0
    wait "$LORVO_PROGRAM_PID" 2>/dev/null || code=$?
    echo "LorvoCal did not start: it ended (exit status $code) without showing its main window" >&2
  else
    echo "LorvoCal did not start: no main window within ${2:-60} s" >&2
  fi
  echo "  program: $LORVO_RUN_BUILD/LorvoCal.exe under $LORVO_WINE (WINEARCH=$WINEARCH)" >&2
  if [ -s "$1" ]; then
    echo "  last messages of Wine ($1):" >&2
    tail -n 15 "$1" | sed 's/^/    /' >&2
  fi
  return 1
}
