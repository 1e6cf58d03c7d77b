import { useState } from "react";
import type { Etudiant } from "@velmor/core/modeles";
import { correspondARecherche } from "@velmor/core/recherche";
import { Avis } from "../fondation/kit/Avis";
import { Bouton } from "../fondation/kit/Bouton";
import { Coche } from "../fondation/kit/Coche";
import { Modale } from "../fondation/kit/Modale";

export interface Candidat {
  etudiant: Etudiant;
  // Told apart from a class of the same label (its school year…).
  classeLibelle: string;
}

// The candidates whose name, first name or class holds the search.
export function candidatsAffiches(candidats: readonly Candidat[], recherche: string): readonly Candidat[] {
  const cherche = recherche.trim();
  if (cherche === "") return candidats;
  return candidats.filter((c) =>
    correspondARecherche(`${c.etudiant.nom} ${c.etudiant.prenom} ${c.classeLibelle}`, cherche),
  );
}

export interface ProprietesDialogueAutreClasse {
  candidats: readonly Candidat[];
  erreur: string | null;
  onFermer: () => void;
  onAjouter: (ids: number[]) => void;
}

export function DialogueAutreClasse({ candidats, erreur, onFermer, onAjouter }: ProprietesDialogueAutreClasse) {
  const [selection, setSelection] = useState<ReadonlySet<number>>(new Set());
  const [recherche, setRecherche] = useState("");
  const affiches = candidatsAffiches(candidats, recherche);
  const basculer = (id: number) =>
    setSelection((avant) => {
      const apres = new Set(avant);
      if (!apres.delete(id)) apres.add(id);
      return apres;
    });
  const n = selection.size;
  return (
    <Modale
      titre="Ajouter un étudiant d'une autre classe"
      sous="Redoublant, auditeur libre, étudiant d'un autre groupe. Il apparaîtra dans ce cours uniquement."
      onFermer={onFermer}
      pied={
        <>
          <Bouton variante="fant" onClick={onFermer}>
            Annuler
          </Bouton>
          <Bouton
            variante="pri"
            disabled={n === 0}
            onClick={() => onAjouter(candidats.filter((c) => selection.has(c.etudiant.id)).map((c) => c.etudiant.id))}
          >
            {n === 0 ? "Ajouter" : `Ajouter ${n} étudiant${n > 1 ? "s" : ""}`}
          </Bouton>
        </>
      }
    >
      {candidats.length === 0 ? (
        <p className="note" style={{ margin: 0 }}>
          Aucune autre classe ne contient d'étudiants pour l'instant.
        </p>
      ) : (
        <>
          {/* Kept in view, with the failure of the last addition, while the
              list scrolls under it; it covers the body's top padding too. */}
          <div
            style={{
              position: "sticky",
              top: "calc(-1 * var(--s4))",
              margin: "calc(-1 * var(--s4)) 0 0",
              padding: "var(--s4) 0 12px",
              zIndex: 1,
              background: "var(--feuille)",
            }}
          >
            <input
              className="inp"
              placeholder="Rechercher un étudiant"
              aria-label="Rechercher un étudiant"
              value={recherche}
              onChange={(e) => setRecherche(e.target.value)}
            />
            {erreur !== null && (
              <Avis ton="attn" role="alert" style={{ marginTop: 12 }}>
                {erreur}
              </Avis>
            )}
          </div>
          {affiches.length === 0 && (
            <p className="note" style={{ margin: 0 }}>
              Aucun étudiant ne correspond à cette recherche.
            </p>
          )}
          {affiches.map(({ etudiant, classeLibelle }) => (
            <Coche key={etudiant.id} coche={selection.has(etudiant.id)} onClick={() => basculer(etudiant.id)}>
              <span style={{ flex: 1, fontSize: 14 }}>
                <span style={{ fontWeight: 600 }}>{etudiant.nom}</span> {etudiant.prenom}
              </span>
              <span className="fin">{classeLibelle}</span>
            </Coche>
          ))}
        </>
      )}
    </Modale>
  );
}
