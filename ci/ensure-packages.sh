#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sourced by the CI scripts: ensure_packages NAME... installs with apt-get those
# Debian packages that the machine lacks (CI runs as root on a fresh machine).
ensure_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$package")
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}
