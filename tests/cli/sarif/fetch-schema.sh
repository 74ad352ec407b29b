#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fetches the SARIF 2.1.0 JSON schema that the SARIF test validates fbtrns'
# output against: the one Microsoft's SARIF multitool ships in its npm
# package, taken out of the package and nothing else kept.
#
#   tests/cli/sarif/fetch-schema.sh [DIR]     (default: build-deps/sarif)
#
# Needs npm and tar; does nothing when DIR already holds the schema.
set -euo pipefail
cd "$(dirname "$0")/../../.."
dir=${1:-build-deps/sarif}
package=@microsoft/sarif-multitool-linux@5.7.0
schema=sarif-2.1.0.json
[ -s "$dir/$schema" ] && exit 0
mkdir -p "$dir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent "$package" >/dev/null)
tar -xzf "$work"/*.tgz -C "$work" "package/$schema"
mv "$work/package/$schema" "$dir/$schema"
echo "SARIF schema: $dir/$schema"
