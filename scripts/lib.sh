#!/usr/bin/env bash
# Shared by scripts/run and scripts/test: install what is missing, then configure and build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# python3-openpyxl: the tests read the spreadsheet exports back with it.
# poppler-utils: the tests read the printed PDF files back with its pdftotext.
# libxcb1-dev: a modal window watches for its X window being destroyed.
# qt6-translations-l10n: Qt's own dialogs (file, print, colour, input) in Italian.
PACKAGES=(cmake ninja-build g++ pkg-config
          qt6-base-dev libxcb1-dev libsqlite3-dev sqlite3 libxlsxwriter-dev
          libsodium-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation locales python3-openpyxl poppler-utils qt6-translations-l10n)

# CC and CXX choose the compilers, as CMake reads them (`CC=clang CXX=clang++
# scripts/test`). CMake keeps the compiler a build folder was first configured
# with, so clang builds into a folder of its own.
case "$(basename "${CXX:-c++}")" in
    clang++*)
        PACKAGES+=(clang)
        DEFAULT_BUILD_DIR="$ROOT/build-clang" ;;
    *) DEFAULT_BUILD_DIR="$ROOT/build" ;;
esac
BUILD_DIR="${HYDROVA_BUILD_DIR:-$DEFAULT_BUILD_DIR}"

# The program's users run it in Italian: the suite runs under this locale too.
ITALIAN_LOCALE=it_IT.UTF-8

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

ensure_packages() {
    local missing=()
    for p in "${PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
    fi
}

ensure_italian_locale() {
    locale -a 2>/dev/null | grep -qix 'it_IT.utf8' && return
    echo "Generating the locale $ITALIAN_LOCALE"
    as_root localedef -i it_IT -f UTF-8 "$ITALIAN_LOCALE"
}

# Arguments go to the configuration (scripts/sanitize passes its option).
build_all() {
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${HYDROVA_BUILD_TYPE:-Release}" "$@" >/dev/null
    cmake --build "$BUILD_DIR" -j "$(nproc)"
}
