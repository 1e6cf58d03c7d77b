#!/usr/bin/env bash
# Writes a heavy teacher's year (10 classes of 40, 20 courses of 60 sessions,
# most of them held, 10 evaluations each; three establishments; three classes
# copied into 2026-2027 with their labels) into the data file given as
# argument. Needs build/.
# With --banc: the benchmarks' year instead (one establishment, every course
# alike), whose documents have known page counts.
# To open the program on it: put it as $XDG_DATA_HOME/app.velmor.desktop/velmor.db.
set -euo pipefail
annee=regarder
if [ "${1:-}" = "--banc" ]; then annee=banc; shift; fi
[ $# -eq 1 ] || { echo "usage: $0 [--banc] <chemin/velmor.db>" >&2; exit 2; }
sortie=$(realpath -m "$1")
cd "$(dirname "$0")/.."
VELMOR_ANNEE="$annee" VELMOR_SORTIE="$sortie" npx vitest run --project outil-fichier
