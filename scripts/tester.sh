#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite: the host's
# tests, the type check, the lint and format checks, the interface's tests (against the real host
# services through the test driver) and the window tests (the real program
# under its own Xvfb, driven by WebKitWebDriver).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/installer.sh
bash scripts/construire.sh
ctest --test-dir build --output-on-failure --timeout 120
npx tsc -p tsconfig.json
bash scripts/verifier-style.sh
npx vitest run --project interface --passWithNoTests
npx vitest run --project fenetre
