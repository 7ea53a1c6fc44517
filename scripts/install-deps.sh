#!/usr/bin/env bash
# Installs what the project needs on Debian 12: compiler, CMake, Qt 6, FreeType,
# fontconfig, zlib, the metric-compatible fonts, the test and bench libraries,
# the PDF readers the tests check output with, Xvfb for the GUI tests, the
# print server the print tests start a private copy of (no system server is
# configured or used), and clang with its fuzzer and sanitizer run-time for
# the fuzz targets.
set -euo pipefail
packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libfreetype-dev libfontconfig-dev zlib1g-dev libxcb1-dev
  fonts-liberation
  libgtest-dev libgmock-dev libbenchmark-dev
  qpdf poppler-utils mupdf-tools
  xvfb xauth
  cups-daemon cups-client cups-core-drivers
  clang libclang-rt-14-dev
  locales
)
"$(dirname "$0")/install-packages.sh" "${packages[@]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# A locale with a decimal comma, for the second run of the PDF tests.
if ! locale -a 2>/dev/null | grep -qi '^de_DE.utf8$'; then
  $sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi
