#!/usr/bin/env bash
# Fails on a lint error or warning, on a test name in French, or on a file its
# formatter would change.
# `bash scripts/verifier-style.sh --ecrire` formats the tree instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t hote < <(git ls-files '*.cpp' '*.hpp')
if [ "${1:-}" = "--ecrire" ]; then
  npx prettier --write --log-level warn .
  clang-format -i "${hote[@]}"
  exit 0
fi
npx eslint --max-warnings 0 .
node scripts/noms-de-tests.mjs
npx prettier --check --log-level warn .
clang-format --dry-run --Werror "${hote[@]}"
