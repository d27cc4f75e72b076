#!/usr/bin/env bash
# Installs the Debian packages the build and tests need, only those missing.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config bison python3
  qt6-base-dev libqscintilla2-qt6-dev libgtest-dev libgmock-dev
  libsqlite3-dev libxml2-dev libpcre2-dev libzip-dev libssl-dev zlib1g-dev libcurl4-openssl-dev
  libgraphviz-dev graphviz libtinyxml2-dev fonts-dejavu-core
  libldap2-dev slapd ldap-utils
  chromium nodejs qt6-websockets-dev
  cron 7zip xdg-utils
  libkainjow-mustache-dev qt6-svg-dev
  libxlsxwriter-dev unzip
  libjemalloc-dev
)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
  $SUDO apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
