import { useEffect, useRef, useState } from "react";
import type { DonneesCours } from "@velmor/core/donneesCours";
import { nombreFrancais } from "@velmor/core/formats";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { Champ } from "../fondation/kit/Champ";
import { Touche } from "../fondation/kit/Touche";
import { SaisieNote, texteNonEnregistree } from "./SaisieNote";
import { cleNote } from "./useEnregistrementNotes";
import type { EchecNote, EnregistrerNote } from "./useEnregistrementNotes";

export interface ProprietesSaisieEnRafale {
  donnees: DonneesCours;
  enregistrerNote: EnregistrerNote;
  echecs: ReadonlyMap<string, EchecNote>;
  onRetour: () => void;
}

// The field's name says whose mark it is: the visible label names only the evaluation.
export const nomChampRafale = (nomEtudiant: string, libelle: string) => `${nomEtudiant} \u2014 ${libelle}`;

// What the polite live region says on each move.
export const texteEtudiantEnCours = (nomEtudiant: string, position: number, nombre: number) =>
  `${nomEtudiant}, ${position + 1} sur ${nombre}`;

export function SaisieEnRafale({ donnees, enregistrerNote, echecs, onRetour }: ProprietesSaisieEnRafale) {
  const [position, setPosition] = useState(0);
  const premierChamp = useRef<HTMLInputElement | null>(null);
  const nombre = donnees.etudiants.length;
  const etudiant = donnees.etudiants[position];

  // The writes of this student's marks not yet awaited by a move.
  const envois = useRef<Promise<boolean>[]>([]);
  const enregistrer = (evaluationId: number, etudiantId: number, valeur: number | null) => {
    envois.current.push(enregistrerNote(evaluationId, etudiantId, valeur));
  };
  // A move waits for the marks just typed: when the file refuses one, the
  // teacher stays on this student, the cause under the field, instead of
  // going on with a mark that only looks saved.
  // The target is taken from the student on screen, so that a second Enter
  // during the wait does not skip one; the fields take no keys meanwhile,
  // which would go to the student being left.
  const [enAttente, setEnAttente] = useState(false);
  const aller = (cible: number) => {
    const attendus = envois.current.splice(0);
    if (attendus.length === 0) {
      setPosition(cible);
      return;
    }
    setEnAttente(true);
    void Promise.all(attendus).then((ecrites) => {
      setEnAttente(false);
      if (ecrites.every(Boolean)) setPosition(cible);
    });
  };
  const suivant = () => aller(Math.min(position + 1, nombre - 1));
  const precedent = () => aller(Math.max(position - 1, 0));

  // The fields are keyed by student, so the first field already holds the
  // new student's mark when it takes the focus: that focus commits nothing.
  useEffect(() => {
    premierChamp.current?.focus();
  }, [position]);

  if (!etudiant) return null;
  const derniere = donnees.evaluations.length - 1;
  const nomEtudiant = `${etudiant.prenom} ${etudiant.nom}`;

  return (
    <Bloc
      titre={`Saisie en rafale · ${position + 1} sur ${nombre}`}
      action={
        <Bouton variante="sec" taille="xs" onClick={onRetour}>
          Revenir à la grille
        </Bouton>
      }
    >
      <div style={{ maxWidth: 460, margin: "0 auto", padding: "24px 0" }}>
        {/* The focus lands in the next student's first field: a reader hears
            whom it is on even before it reads that field's name. */}
        <div className="pour-lecteur" aria-live="polite">
          {texteEtudiantEnCours(nomEtudiant, position, nombre)}
        </div>
        <span className="lab">Étudiant n°{etudiant.numero}</span>
        <h1 style={{ marginTop: 4, marginBottom: 24 }}>
          <span className="stab">
            {etudiant.prenom} {etudiant.nom}
          </span>
        </h1>
        {donnees.evaluations.map((evaluation, j) => {
          const libelle = `${evaluation.libelle} · coef ${nombreFrancais(evaluation.coefficient)} · sur ${nombreFrancais(evaluation.bareme)}`;
          const echec = echecs.get(cleNote(evaluation.id, etudiant.id));
          return (
            <Champ
              key={`${etudiant.id}-${evaluation.id}`}
              label={libelle}
              erreur={echec ? texteNonEnregistree(echec.cause) : undefined}
            >
              <SaisieNote
                grande
                libelle={nomChampRafale(nomEtudiant, libelle)}
                valeur={donnees.notes.get(evaluation.id)?.get(etudiant.id) ?? null}
                bareme={evaluation.bareme}
                echec={echec}
                lectureSeule={enAttente}
                onCommit={(valeur) => enregistrer(evaluation.id, etudiant.id, valeur)}
                onDeplacer={
                  j === derniere
                    ? (sens, refusee) => {
                        // Changing student would drop the refused text unseen.
                        if (refusee) return;
                        if (sens === 1) suivant();
                        else precedent();
                      }
                    : undefined
                }
                inscrire={
                  j === 0
                    ? (champ) => {
                        premierChamp.current = champ;
                      }
                    : undefined
                }
              />
            </Champ>
          );
        })}
        <div style={{ display: "flex", gap: 8, marginTop: 20 }}>
          <Bouton variante="sec" disabled={position === 0} onClick={precedent}>
            ← Précédent
          </Bouton>
          <Bouton variante="pri" disabled={position >= nombre - 1} onClick={suivant} style={{ flex: 1 }}>
            Suivant →
          </Bouton>
        </div>
        <p className="fin" style={{ marginTop: 14, textAlign: "center" }}>
          Pensé pour saisir depuis une pile de copies sans quitter le clavier : <Touche>Tab</Touche> puis{" "}
          <Touche>↵</Touche>.
          <br />
          <Touche>↵</Touche> sur la dernière note passe à l'étudiant suivant.
        </p>
      </div>
    </Bloc>
  );
}
