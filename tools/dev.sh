#!/usr/bin/env bash
# Sets up what Quelvar needs on Debian 12, builds it, and runs the program or
# the tests. Installs only the Debian packages that are missing; a second run
# rebuilds only what changed.
#
#   tools/dev.sh run            build and start Quelvar
#   tools/dev.sh test           build and run the whole test suite
#   tools/dev.sh test-sanitize  the same with AddressSanitizer and UBSan
#   tools/dev.sh bench          build and run the benchmarks
#   tools/dev.sh figures        measure the running program (bench/window_figures.sh)
#   tools/dev.sh package        build the Debian package (build/quelvar_*.deb)
#
# Each command installs what it needs and no more.
set -euo pipefail

cd "$(dirname "$0")/.."

# Building the program, and the fonts its windows show.
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev
  fonts-liberation2 fonts-dejavu-core
)
# Running it on a machine without a display (tools/run-quelvar.sh).
HEADLESS=(xvfb xdotool imagemagick)
# The tests: GoogleTest's sources, the X session test's server, window
# manager and tools, and the desktop entry's validators.
TESTING=(googletest xvfb xdotool x11-utils imagemagick openbox desktop-file-utils appstream)
# The benchmarks.
BENCHMARKING=(libbenchmark-dev)
# The window figures: a virtual X server, a D-Bus session, /usr/bin/time.
FIGURES=(xvfb dbus-daemon time)
# Only for making the Debian package.
PACKAGING=(dpkg-dev file)

install_missing_packages() {
  local missing=()
  for package in "${PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Configures PRESET's build directory when it is new, with the tests when
# TESTS is ON; a directory configured without them gets them when they are
# wanted.
configure() {
  local preset=$1 tests=$2 dir=build
  [ "$preset" = sanitize ] && dir=build-sanitize
  if [ ! -f "$dir/build.ninja" ] ||
     { [ "$tests" = ON ] && ! grep -q '^QUELVAR_BUILD_TESTS:BOOL=ON$' "$dir/CMakeCache.txt"; }; then
    cmake --preset "$preset" -DQUELVAR_BUILD_TESTS="$tests"
  fi
}

# Builds PRESET's build directory, all of it or the TARGETs given.
build() {
  local preset=$1
  shift
  if [ $# -gt 0 ]; then
    cmake --build --preset "$preset" --target "$@"
  else
    cmake --build --preset "$preset"
  fi
}

command=${1:-}
case "$command" in
  run)
    if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
      install_missing_packages
    else
      install_missing_packages "${HEADLESS[@]}"
    fi
    configure default OFF
    build default quelvar
    exec tools/run-quelvar.sh build/app/quelvar
    ;;
  test)
    install_missing_packages "${TESTING[@]}"
    configure default ON
    build default
    ctest --preset default
    ;;
  test-sanitize)
    install_missing_packages "${TESTING[@]}"
    configure sanitize ON
    build sanitize
    ctest --preset sanitize
    ;;
  package)
    install_missing_packages "${PACKAGING[@]}"
    configure default OFF
    build default
    (cd build && cpack -G DEB)
    ;;
  bench)
    install_missing_packages "${BENCHMARKING[@]}"
    configure default OFF
    # Again, so that CMake finds Google Benchmark if it has just come.
    cmake --preset default >/dev/null
    build default bench_frame
    taskset -c 0 build/bench/bench_frame
    ;;
  figures)
    install_missing_packages "${FIGURES[@]}"
    configure default OFF
    build default
    bench/window_figures.sh build
    ;;
  *)
    echo "usage: tools/dev.sh run | test | test-sanitize | bench | figures | package" >&2
    exit 2
    ;;
esac
