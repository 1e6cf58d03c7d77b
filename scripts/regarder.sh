#!/usr/bin/env bash
# Screenshot of the real program under its own Xvfb. Needs build/.
#   bash scripts/regarder.sh [-f velmor.db] [-t 1320x860] [-e 1.5] [-s 'page script'] sortie.png
# The page script runs as an async function body (clicks, waits); its value is
# printed. Without -f the program starts on its first run. -e scales the
# desktop's text (GDK_DPI_SCALE) for the program.
set -euo pipefail
fichier=""; taille="1320x860"; script=""; echelle="1"
while getopts "f:t:s:e:" o; do
  case $o in f) fichier=$(realpath "$OPTARG");; t) taille=$OPTARG;; s) script=$OPTARG;; e) echelle=$OPTARG;; *) exit 2;; esac
done
shift $((OPTIND - 1))
[ $# -eq 1 ] || { echo "usage: $0 [-f velmor.db] [-t LxH] [-e echelle] [-s script] sortie.png" >&2; exit 2; }
sortie=$(realpath -m "$1")
cd "$(dirname "$0")/.."
VELMOR_FICHIER="$fichier" VELMOR_TAILLE="$taille" VELMOR_SCRIPT="$script" VELMOR_ECHELLE="$echelle" VELMOR_CAPTURE="$sortie" \
  npx vitest run --project outil-capture
