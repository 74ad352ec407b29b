#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sourced by .ci/run before the test command: installs what the report's
# browser test needs (Debian's Chromium with a font to measure, poppler-utils
# whose pdftotext and pdfinfo read the printed page back, Node.js with npm
# where missing, puppeteer-core and axe-core as
# tests/report/browser/package-lock.json pins them) and makes a missing
# browser fail that test instead of skipping it; and Graphviz, which lays out
# the report's graphs in report_graphviz.
. ci/ensure-packages.sh
ensure_packages chromium fonts-dejavu-core poppler-utils graphviz
command -v npm >/dev/null || ensure_packages nodejs npm
(cd tests/report/browser && npm ci --no-audit --no-fund)
export QZEFB_REQUIRE_BROWSER=1
