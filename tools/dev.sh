#!/usr/bin/env bash
# Sets up what Quelvar needs on Debian 12, builds it, and runs the program or
# the tests. Installs only the Debian packages that are missing; a second run
# rebuilds only what changed.
#
#   tools/dev.sh run            build and start Quelvar
#   tools/dev.sh web            build the browser page, quelvar.html, and print its path
#   tools/dev.sh test           build and run the whole test suite, then test-cross
#   tools/dev.sh test-cross     the core's tests in its other builds (CMake presets
#                               soft, ldouble64, aarch64 under qemu, wasm under Node)
#   tools/dev.sh test-sanitize  the same with AddressSanitizer and UBSan
#   tools/dev.sh bench          build and run the benchmarks
#   tools/dev.sh figures        measure the running program (bench/window_figures.sh)
#   tools/dev.sh package        build the Debian package (build/quelvar_*.deb)
#                               and check it with lintian
#
# Each command installs what it needs and no more.
set -euo pipefail

cd "$(dirname "$0")/.."

# Building the programs (quelvar-trace writes PNG with libpng; its manual
# page is made with help2man), and the fonts the windows show.
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libpng-dev help2man
  fonts-liberation2 fonts-dejavu-core
)
# Running it on a machine without a display (tools/run-quelvar.sh).
HEADLESS=(xvfb xdotool imagemagick)
# The browser page: emscripten, esbuild (scripts), fontTools and Brotli (fonts).
WEB=(emscripten esbuild python3-fonttools python3-brotli)
# The tests: GoogleTest's sources, the X session test's server, window
# manager and tools, the desktop entry's validators, a locale generator for
# quelvar-trace's comma test, Pillow to read its GIFs, xmllint and the SVG 1.1
# DTD for its graph, Node, Chromium and Firefox ESR for the page.
TESTING=(googletest xvfb xdotool x11-utils imagemagick openbox desktop-file-utils appstream
         locales python3-pil libxml2-utils w3c-sgml-lib nodejs chromium firefox-esr)
# The benchmarks; ImageMagick for the GIF figures' comparison.
BENCHMARKING=(libbenchmark-dev imagemagick)
# The window figures: a virtual X server, a D-Bus session, /usr/bin/time.
FIGURES=(xvfb dbus-daemon time)
# Making and checking the Debian package (the test suite checks it too).
PACKAGING=(dpkg-dev file lintian)
# The core's cross builds.
CROSS=(g++-aarch64-linux-gnu qemu-user-static emscripten)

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

# Configures the default or sanitize preset's build directory when it is new,
# with the tests and the browser page when TESTS and WEB are ON; a directory
# configured without them gets them when they are wanted.
configure() {
  local preset=$1 tests=$2 web=$3 dir=build
  [ "$preset" = sanitize ] && dir=build-sanitize
  if [ ! -f "$dir/build.ninja" ] ||
     { [ "$tests" = ON ] && ! grep -q '^QUELVAR_BUILD_TESTS:BOOL=ON$' "$dir/CMakeCache.txt"; } ||
     { [ "$web" = ON ] && ! grep -q '^QUELVAR_BUILD_WEB:BOOL=ON$' "$dir/CMakeCache.txt"; }; then
    cmake --preset "$preset" -DQUELVAR_BUILD_TESTS="$tests" -DQUELVAR_BUILD_WEB="$web"
  fi
}

# Builds PRESET's build directory (configured as the preset says when it is
# new), all of it or the TARGETs given.
build() {
  local preset=$1 dir=build
  shift
  [ "$preset" != default ] && dir=build-$preset
  [ -f "$dir/build.ninja" ] || cmake --preset "$preset"
  if [ $# -gt 0 ]; then
    cmake --build --preset "$preset" --target "$@"
  else
    cmake --build --preset "$preset"
  fi
}

# The core with the software extended type forced, with long double as
# double, for aarch64 and for WebAssembly. Their tests are single-threaded
# and independent: they run side by side, one per core.
test_cross() {
  for preset in soft ldouble64 aarch64 wasm; do
    build "$preset"
    ctest --preset "$preset" --parallel "$(nproc)"
  done
}

# The last commit, built from two fresh clones in two folders one after the
# other, gives the same package to the byte. (A build folder that has been
# used before may hold pieces made at another time: Qt's resource compiler
# stores the time stamps of the files it embeds.)
check_package_reproducible() {
  local first second
  first=$(build_package_from_clone)
  second=$(build_package_from_clone)
  if ! cmp "$first" "$second"; then
    echo "Two packages of the same commit differ: $first $second" >&2
    return 1
  fi
  rm -rf "$(dirname "$(dirname "$(dirname "$second")")")"
  echo "The commit's package is the same when built again elsewhere: $first"
}

# Builds the last commit's package in a fresh clone in a new folder and
# prints its path.
build_package_from_clone() {
  local folder
  folder=$(mktemp -d)
  git clone -q . "$folder/quelvar"
  # Time stamps in the package and in what it holds (the resource
  # compiler's embedded file times too): the commit's.
  (cd "$folder/quelvar" &&
   export SOURCE_DATE_EPOCH="$(git log -1 --format=%ct)" &&
   cmake --preset default -DQUELVAR_BUILD_TESTS=OFF -DQUELVAR_BUILD_WEB=ON >&2 &&
   cmake --build --preset default >&2 &&
   cd build && cpack -G DEB >&2)
  ls "$folder"/quelvar/build/quelvar_*.deb
}

command=${1:-}
case "$command" in
  run)
    if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
      install_missing_packages
    else
      install_missing_packages "${HEADLESS[@]}"
    fi
    configure default OFF OFF
    build default quelvar
    exec tools/run-quelvar.sh build/app/quelvar
    ;;
  web)
    install_missing_packages "${WEB[@]}"
    build web
    echo "The page: $(pwd)/build-web/quelvar.html"
    ;;
  test)
    install_missing_packages "${TESTING[@]}" "${WEB[@]}" "${PACKAGING[@]}" "${CROSS[@]}"
    configure default ON ON
    build default
    ctest --preset default --parallel "$(nproc)"
    test_cross
    ;;
  test-cross)
    install_missing_packages "${TESTING[@]}" "${CROSS[@]}"
    test_cross
    ;;
  test-sanitize)
    install_missing_packages "${TESTING[@]}"
    configure sanitize ON OFF
    build sanitize
    ctest --preset sanitize --parallel "$(nproc)"
    ;;
  package)
    install_missing_packages "${WEB[@]}" "${PACKAGING[@]}"
    configure default OFF ON
    build default
    # The archive's member times: the last commit's. (Only here: set for the
    # build, it would stay in build/'s configuration after later commits.)
    (cd build && SOURCE_DATE_EPOCH=$(git log -1 --format=%ct) cpack -G DEB)
    # Debian's checker: any error or warning fails the build.
    lintian --fail-on error,warning build/quelvar_*.deb
    check_package_reproducible
    ;;
  bench)
    install_missing_packages "${BENCHMARKING[@]}"
    configure default OFF OFF
    # Again, so that CMake finds Google Benchmark if it has just come.
    cmake --preset default >/dev/null
    build default bench_frame bench_step bench_step_soft bench_gif bench_lesson quelvar-trace
    taskset -c 0 build/bench/bench_frame
    bench/step_figures.sh build
    taskset -c 0 build/bench/bench_gif
    bench/gif_figures.sh build
    bench/lesson_figures.sh build
    ;;
  figures)
    install_missing_packages "${FIGURES[@]}"
    configure default OFF OFF
    build default
    bench/window_figures.sh build
    ;;
  *)
    echo "usage: tools/dev.sh run | web | test | test-cross | test-sanitize | bench | figures | package" >&2
    exit 2
    ;;
esac
