#!/usr/bin/python3
"""Reads the accessibility tree of one running program over AT-SPI, as a
Linux screen reader does.

Usage: arbreAccessible.py PID SECONDS < {"repere": text, "attendus": [texts]}

PID is the program's process; the web view's content, served by another
process, is reached through the program's own tree. The web process builds
its tree after the page is drawn: the tree is read again until a node of
the web view's document has the landmark text (the screen's heading) as its
name, description or text, for at most SECONDS, then until every expected
text is there too, for at most SECONDS more (a tree being updated misses
some for a moment).

Prints {"noeuds": [...], "absents": [...]}: each node as {"role", "nom",
"description", "texte", "focalisable", "dansDocument"}, the last true inside
the web view's document; then the expected texts that no node has. Exit 2
with a message on stderr when the program is not on the accessibility bus.
"""

import json
import re
import sys
import time

import pyatspi

# A loop in a broken tree ends here.
PROFONDEUR_MAX = 200


def normaliser(texte):
    # The object replacement character stands for an embedded child; labels
    # upper-cased by the style sheet reach the tree as drawn.
    return re.sub(r"\s+", " ", texte.replace("\ufffc", " ")).strip().lower()


def application_de(pid):
    bureau = pyatspi.Registry.getDesktop(0)
    for i in range(bureau.childCount):
        app = bureau.getChildAtIndex(i)
        if app is None:
            continue
        try:
            if app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def texte_de(noeud):
    try:
        return noeud.queryText().getText(0, -1) or ""
    except Exception:
        # No Text interface, or a node gone meanwhile.
        return ""


def parcourir(racine):
    noeuds = []
    pile = [(racine, 0, False)]
    while pile:
        noeud, profondeur, dans_document = pile.pop()
        if noeud is None or profondeur > PROFONDEUR_MAX:
            continue
        try:
            etats = noeud.getState()
            role = noeud.getRoleName()
            nom = noeud.name or ""
            description = noeud.description or ""
            n = noeud.childCount
        except Exception:
            # A node that went away while it was read.
            continue
        dans_document = dans_document or role == "document web"
        noeuds.append(
            {
                "role": role,
                "nom": nom,
                "description": description,
                "texte": texte_de(noeud),
                "focalisable": etats.contains(pyatspi.STATE_FOCUSABLE),
                "dansDocument": dans_document,
            }
        )
        enfants = []
        for i in range(n):
            try:
                enfants.append(noeud.getChildAtIndex(i))
            except Exception:
                continue
        for enfant in reversed(enfants):
            pile.append((enfant, profondeur + 1, dans_document))
    return noeuds


def absents(noeuds, attendus):
    contenus = [
        normaliser(c)
        for n in noeuds
        if n["dansDocument"]
        for c in (n["nom"], n["description"], n["texte"])
        if c
    ]
    return [t for t in attendus if not any(normaliser(t) in c for c in contenus)]


def main():
    pid = int(sys.argv[1])
    delai = float(sys.argv[2])
    demande = json.load(sys.stdin)
    for attendus in ([demande["repere"]], demande["attendus"]):
        limite = time.monotonic() + delai
        while True:
            app = application_de(pid)
            noeuds = parcourir(app) if app is not None else []
            manquants = absents(noeuds, attendus)
            if app is not None and not manquants:
                break
            if time.monotonic() > limite:
                if app is None:
                    print(f"process {pid} is not on the accessibility bus", file=sys.stderr)
                    sys.exit(2)
                break
            time.sleep(0.2)
    json.dump({"noeuds": noeuds, "absents": manquants}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
