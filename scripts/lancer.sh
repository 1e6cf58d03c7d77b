#!/usr/bin/env bash
# Installs what is missing, builds, and starts Velmor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/installer.sh
bash scripts/construire.sh
exec build/src/velmor "$@"
