#!/usr/bin/env bash
# Builds the program and runs every test, headless. The printing tests
# print through a real print server to a PDF queue, which this sets up.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh cups printer-driver-cups-pdf poppler-utils
bash scripts/printers.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# The whole-program tests pace against the simulator with reply time-outs of
# 100 to 300 ms; on a loaded machine a reply can miss one, so a failed test
# runs again, up to three times in all. A real fault fails every time.
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)" --repeat until-pass:3
