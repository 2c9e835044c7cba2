#!/usr/bin/env bash
# Installs every Debian package the build, the content generator and the tests need.
# Idempotent: does nothing (and touches no network) when everything is present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libvorbis-dev libogg-dev
  libluajit-5.1-dev libpcre3-dev libmbedtls-dev
  libwebm-dev libvpx-dev libmatroska-dev libebml-dev libyuv-dev
  libcairo2-dev
  nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  zenity xdg-utils openssl
  xvfb xauth
  clang libclang-rt-dev
  fonts-dejavu-core fonts-freefont-ttf fonts-3270 fonts-dotgothic16
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
log="$(mktemp)"
if ! { $SUDO apt-get update -qq && $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "setup: package installation failed" >&2
  exit 1
fi
echo "setup: done"
