#!/usr/bin/env bash
# Installs the Debian packages Tinfish needs to build, test and run.
# As root it runs apt-get itself; as another user it prints the command to run.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-dev clang-format lld
  libbullet-dev libsqlite3-dev libglm-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libopenal-dev libstb-dev
  fonts-dejavu-core xvfb xauth glslang-tools desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

cmd="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing ${missing[*]}" >&2
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: missing Debian packages. Run as root:" >&2
  echo "  sudo sh -c '$cmd'" >&2
  exit 1
fi
