#!/usr/bin/env bash
# Installs what building and testing Velmor needs on Debian 12, then the npm
# packages of the lock file. Safe to run again: it only adds what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

paquets=(
  build-essential cmake ninja-build pkg-config git
  libgtk-3-dev libwebkit2gtk-4.1-dev libsqlite3-dev nlohmann-json3-dev libbrotli-dev libx11-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth webkit2gtk-driver libwoff1 clang-format
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  # The window tests' faults of the data file: a USB stick (a FUSE exFAT
  # image that can vanish), the program run as another user (setpriv), and
  # the file read back once the program has ended.
  exfat-fuse exfatprogs fuse3 util-linux sqlite3
  # The PDFs' second face, built into the PDF scripts; poppler reads the
  # rendered files back in the tests.
  fonts-dejavu-core poppler-utils
  # The window test of the accessibility tree reads it as a Linux screen
  # reader does: AT-SPI over its own bus, inside a session bus of its own.
  python3-pyatspi at-spi2-core dbus-daemon
)
manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  sudo_=""
  [ "$(id -u)" -eq 0 ] || sudo_="sudo"
  $sudo_ apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi

if ! command -v node >/dev/null || ! node -e 'const [a,b]=process.versions.node.split(".").map(Number); process.exit(a>20||(a===20&&b>=19)?0:1)'; then
  echo "Node.js 20.19 or later is needed (found: $(node --version 2>/dev/null || echo none))" >&2
  exit 1
fi

# npm ci only when the lock file changed since the last install.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
