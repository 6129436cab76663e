#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, only those
# that are missing. Extra package names may be given as arguments; with
# --only, just the packages named.
set -euo pipefail

if [[ ${1:-} == --only ]]; then
  shift
  packages=("$@")
else
  packages=(g++ cmake make libgtest-dev qt6-base-dev fonts-dejavu-core "$@")
fi
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
((${#missing[@]})) || exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
