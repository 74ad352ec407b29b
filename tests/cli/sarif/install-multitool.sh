#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs Microsoft's SARIF multitool, which the SARIF test runs on fbtrns
# check's logs with GitHub's rules, as tests/cli/sarif/multitool's
# package-lock.json pins it. npm holds back the package's postinstall, which
# makes its Linux binary executable, so that is done here.
#
#   tests/cli/sarif/install-multitool.sh
#
# Needs npm; does nothing when the binary is there already.
set -euo pipefail
cd "$(dirname "$0")/multitool"
binary=node_modules/@microsoft/sarif-multitool-linux/Sarif.Multitool
if [ ! -s "$binary" ]; then
  npm ci --no-audit --no-fund
fi
chmod u+x "$binary"
echo "SARIF multitool: tests/cli/sarif/multitool/$binary"
