#!/usr/bin/env bash
# Installs, only when missing, every Debian package the build, the game and the tests use.
# Safe to run again: with everything present it only asks dpkg and returns.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev sqlite3 libcurl4-openssl-dev
  libstb-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
  xvfb xauth fonts-wqy-microhei libharfbuzz-dev libfribidi-dev libcpp-httplib-dev openssl
  libdbus-1-dev dbus-daemon
  libimgui-dev
)
# --web: the browser build (emscripten, Debian's sources unpacked by dpkg-dev, tcl for SQLite's
# amalgamation) and its test (chromium, node and npm for puppeteer-core).
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten dpkg-dev tcl chromium python3)
  # A node that came with its own npm (another package source) is kept as it is.
  command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
# env carries the setting through sudo, which starts from a clean environment.
apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps: not root and no sudo: run this as root, install sudo, or have root run:" \
      "apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  apt=(sudo "${apt[@]}")
fi
"${apt[@]}" update -qq
"${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
