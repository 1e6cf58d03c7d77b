import { startTransition, useCallback, useRef, useState } from "react";
import type { ResultatCC } from "@velmor/core/calculCC";
import type { DonneesCours } from "@velmor/core/donneesCours";
import { DialogueExport } from "../documents/DialogueExport";
import { Avis } from "../fondation/kit/Avis";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { Vide } from "../fondation/kit/Vide";
import type { NoterEnMemoire } from "../fondation/useDonneesCours";
import { useFocusALaVue } from "../fondation/useFocusAChaqueEcran";
import { DetailCalcul } from "./DetailCalcul";
import { DialogueEvaluations } from "./DialogueEvaluations";
import { GrilleNotes } from "./GrilleNotes";
import { SaisieEnRafale } from "./SaisieEnRafale";
import { useEnregistrementNotes } from "./useEnregistrementNotes";
import type { EchecNote } from "./useEnregistrementNotes";

export interface ProprietesOngletNotes {
  donnees: DonneesCours;
  resultats: ReadonlyMap<number, ResultatCC>;
  recharger: () => Promise<void>;
  noter: NoterEnMemoire;
}

const pluriel = (n: number) => (n > 1 ? "s" : "");

export function texteNotesManquantes(n: number): string {
  const s = pluriel(n);
  return `${n} note${s} manquante${s} (exclue${s} de la moyenne)`;
}

export function texteJamaisPointes(noms: readonly string[]): string {
  const s = pluriel(noms.length);
  return `${noms.join(", ")} : noté${s} mais jamais pointé${s} présent${s}`;
}

// One line per mark the file did not take, for the cells still on screen.
export function textesEchecsNotes(donnees: DonneesCours, echecs: ReadonlyMap<string, EchecNote>): string[] {
  const lignes: string[] = [];
  for (const echec of echecs.values()) {
    const etudiant = donnees.etudiants.find((e) => e.id === echec.etudiantId);
    const evaluation = donnees.evaluations.find((e) => e.id === echec.evaluationId);
    if (!etudiant || !evaluation) continue;
    lignes.push(`Note de ${etudiant.prenom} ${etudiant.nom} en ${evaluation.libelle} non enregistrée : ${echec.cause}`);
  }
  return lignes;
}

// Students with a mark but no attendance record at all in the course.
export function notesSansPresence(donnees: DonneesCours, resultats: ReadonlyMap<number, ResultatCC>): string[] {
  return donnees.etudiants
    .filter((e) => {
      const r = resultats.get(e.id);
      return r !== undefined && r.coefTotal > 0 && (donnees.presencesParEtudiant.get(e.id)?.length ?? 0) === 0;
    })
    .map((e) => `${e.prenom} ${e.nom}`);
}

export function OngletNotes({ donnees, resultats, recharger, noter }: ProprietesOngletNotes) {
  const [selection, setSelection] = useState<number | null>(() => donnees.etudiants[0]?.id ?? null);
  // The row and the calculation's detail follow the focus a task later: the
  // key that moved it, and the mark it saved, are answered first.
  const selectionner = useCallback((id: number) => startTransition(() => setSelection(id)), []);
  const [rafale, setRafale] = useState(false);
  // "formulaire": opened on the form of a new evaluation.
  const [evaluationsOuvert, setEvaluationsOuvert] = useState<false | "liste" | "formulaire">(false);
  const [exportOuvert, setExportOuvert] = useState(false);
  const { enregistrerNote, echecs } = useEnregistrementNotes(noter);
  // Back from the fast entry, the focus is on the button that opened it.
  const boutonRafale = useRef<HTMLButtonElement>(null);
  useFocusALaVue(rafale, () => (rafale ? null : boutonRafale.current));

  if (donnees.etudiants.length === 0) {
    return (
      <Bloc>
        <Vide
          titre="Aucun étudiant inscrit à ce cours"
          texte="Les notes se saisissent une fois la classe remplie et les étudiants inscrits."
        />
      </Bloc>
    );
  }

  if (rafale) {
    return (
      <SaisieEnRafale
        donnees={donnees}
        enregistrerNote={enregistrerNote}
        echecs={echecs}
        onRetour={() => setRafale(false)}
      />
    );
  }

  const affiche = donnees.etudiants.some((e) => e.id === selection) ? selection : (donnees.etudiants[0]?.id ?? null);
  let manquantes = 0;
  for (const r of resultats.values()) manquantes += r.notesManquantes;
  const jamaisPointes = notesSansPresence(donnees, resultats);
  const sansEvaluation = donnees.evaluations.length === 0;
  const nonEnregistrees = textesEchecsNotes(donnees, echecs);

  return (
    <div className="duo duo-grille">
      <Bloc
        titre="Contrôle continu"
        plat
        action={
          <div style={{ display: "flex", gap: 6 }}>
            <Bouton variante="sec" taille="xs" onClick={() => setEvaluationsOuvert("liste")}>
              Évaluations
            </Bouton>
            <Bouton
              ref={boutonRafale}
              variante="sec"
              taille="xs"
              disabled={sansEvaluation}
              onClick={() => setRafale(true)}
            >
              Saisie en rafale
            </Bouton>
            <Bouton variante="sec" taille="xs" onClick={() => setExportOuvert(true)}>
              Exporter
            </Bouton>
          </div>
        }
      >
        {sansEvaluation ? (
          <Vide
            titre="Aucune évaluation définie"
            texte="Créez d'abord vos évaluations (DS, TP, projet…) avec leur coefficient et leur barème. Les points de présence et bonus se calculent déjà."
            action={
              <Bouton variante="pri" onClick={() => setEvaluationsOuvert("formulaire")}>
                Ajouter une évaluation
              </Bouton>
            }
          />
        ) : (
          <GrilleNotes
            donnees={donnees}
            resultats={resultats}
            selectionne={affiche}
            onSelectionner={selectionner}
            enregistrerNote={enregistrerNote}
            echecs={echecs}
          />
        )}
        {nonEnregistrees.length > 0 && (
          <div style={{ padding: "10px 16px 0" }}>
            <Avis ton="attn" role="alert">
              {nonEnregistrees.map((texte) => (
                <div key={texte}>{texte}</div>
              ))}
            </Avis>
          </div>
        )}
        {(manquantes > 0 || jamaisPointes.length > 0) && (
          <div aria-live="polite" style={{ padding: "10px 16px", borderTop: "1px solid var(--trait2)" }}>
            {manquantes > 0 && (
              <span className="fin" style={{ marginRight: 12 }}>
                {texteNotesManquantes(manquantes)}
              </span>
            )}
            {jamaisPointes.length > 0 && (
              <span className="fin" style={{ color: "var(--ambre)" }}>
                {texteJamaisPointes(jamaisPointes)}
              </span>
            )}
          </div>
        )}
      </Bloc>
      <div style={{ position: "sticky", top: 16, display: "grid", gap: 16 }}>
        {affiche !== null && <DetailCalcul donnees={donnees} resultats={resultats} etudiantId={affiche} />}
      </div>
      {evaluationsOuvert !== false && (
        <DialogueEvaluations
          coursId={donnees.resume.cours.id}
          evaluations={donnees.evaluations}
          onFermer={() => setEvaluationsOuvert(false)}
          recharger={recharger}
          formulaireInitial={evaluationsOuvert === "formulaire"}
        />
      )}
      {exportOuvert && (
        <DialogueExport
          donnees={donnees}
          resultats={resultats}
          documentInitial="releve"
          onFermer={() => setExportOuvert(false)}
        />
      )}
    </div>
  );
}
