#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build and test. Does nothing when they are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache lld git
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6opengl6-dev libgl-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri ffmpeg
  libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libcurl4-openssl-dev libssl-dev openssl libxml2-dev libarchive-dev
  locales libpolyclipping-dev libopencv-dev zlib1g-dev libdeflate-dev libpng-dev libjpeg62-turbo-dev libtiff-dev
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libfreetype-dev libcpp-httplib-dev
  fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n
  xvfb xauth xdg-utils dbus-daemon
  qtkeychain-qt6-dev libsecret-1-0 libsecret-1-dev gnome-keyring
  python3-ezdxf libgsf-1-dev emf2svg zbar-tools unzip python3-openpyxl poppler-utils lhasa jlha-utils librsvg2-bin
  clang-14 libclang-rt-14-dev
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-xlib xdotool imagemagick
)

# The acceptance suite runs the programs in a Japanese locale, as their users do.
ensure_japanese_locale() {
  if locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
    return 0
  fi
  local SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "install-deps: generating the ja_JP.UTF-8 locale"
  $SUDO sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
}

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  ensure_japanese_locale
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get update -qq; then
  echo "install-deps: apt-get update failed" >&2
  exit 1
fi
if ! $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
  echo "install-deps: apt-get install failed for: ${missing[*]}" >&2
  exit 1
fi
ensure_japanese_locale
