#!/usr/bin/env bash
# Writes a heavy teacher's year (10 classes of 40, 20 courses of 60 sessions,
# most of them held, 10 evaluations each; three establishments; three classes
# copied into 2026-2027 with their labels) into the data file given as
# argument. Needs build/.
# With --banc: the benchmarks' year instead (one establishment, every course
# alike), whose documents have known page counts. With --amphi N: a lecture
# hall of N students and a class of 40 with the same course added.
# To open the program on it: put it as $XDG_DATA_HOME/app.velmor.desktop/velmor.db.
set -euo pipefail
annee=regarder
amphi=0
while [ $# -gt 1 ]; do
  case "$1" in
    --banc) annee=banc; shift ;;
    --amphi) amphi="$2"; shift 2 ;;
    *) break ;;
  esac
done
[ $# -eq 1 ] || { echo "usage: $0 [--banc] [--amphi N] <chemin/velmor.db>" >&2; exit 2; }
sortie=$(realpath -m "$1")
cd "$(dirname "$0")/.."
VELMOR_ANNEE="$annee" VELMOR_AMPHI="$amphi" VELMOR_SORTIE="$sortie" npx vitest run --project outil-fichier
