#!/usr/bin/env bash
# Builds the program and runs every test, headless. The printing tests
# print through a real print server to a PDF queue, which this sets up.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh cups printer-driver-cups-pdf poppler-utils
bash scripts/printers.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)"
