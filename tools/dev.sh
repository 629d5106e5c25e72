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
#   tools/dev.sh package        build the Debian package (build/quelvar_*.deb)
#                               and check it with lintian
set -euo pipefail

cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libfontconfig-dev libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core
  xvfb xauth xdotool x11-utils imagemagick openbox
  desktop-file-utils appstream
  googletest
  libpng-dev help2man locales
  # The browser page: emscripten, fontTools and Brotli to subset its fonts;
  # Node, Chromium and Firefox ESR for its tests.
  emscripten python3-fonttools python3-brotli nodejs chromium firefox-esr
)
# For making and checking the Debian package (the test suite checks it too).
PACKAGING=(dpkg-dev file lintian)
# Only for the core's cross builds.
CROSS=(g++-aarch64-linux-gnu qemu-user-static emscripten)

install_missing_packages() {
  local missing=()
  for package in "${PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  # Debian's Node comes without npm, which NodeSource's Node has built in.
  command -v npm >/dev/null || missing+=(npm)
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build() {
  local preset=$1
  local dir=build
  [ "$preset" != default ] && dir=build-$preset
  [ -f "$dir/build.ninja" ] || cmake --preset "$preset"
  cmake --build --preset "$preset"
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

command=${1:-}
case "$command" in
  run)
    install_missing_packages
    build default
    exec tools/run-quelvar.sh build/app/quelvar
    ;;
  web)
    install_missing_packages
    build web
    echo "The page: $(pwd)/build-web/quelvar.html"
    ;;
  test)
    install_missing_packages "${PACKAGING[@]}" "${CROSS[@]}"
    build default
    ctest --preset default
    test_cross
    ;;
  test-cross)
    install_missing_packages "${CROSS[@]}"
    test_cross
    ;;
  test-sanitize)
    install_missing_packages
    build sanitize
    ctest --preset sanitize
    ;;
  package)
    install_missing_packages "${PACKAGING[@]}"
    build default
    (cd build && cpack -G DEB)
    # Debian's checker: any error or warning fails the build.
    lintian --fail-on error,warning build/quelvar_*.deb
    ;;
  bench)
    install_missing_packages
    build default
    taskset -c 0 build/bench/bench_frame
    bench/step_figures.sh build
    ;;
  *)
    echo "usage: tools/dev.sh run | web | test | test-cross | test-sanitize | bench | package" >&2
    exit 2
    ;;
esac
