import { useEffect, useLayoutEffect, useRef, useState } from "react";
import type { Evaluation } from "@velmor/core/modeles";
import { nombreFrancais } from "@velmor/core/formats";
import { lireSaisieDecimale, saisieEnFrancais } from "@velmor/core/notationDecimale";
import { useDepots } from "../donnees/ContexteDepots";
import type { ValeursEvaluation } from "../donnees/depots/DepotEvaluations";
import { Avis } from "../fondation/kit/Avis";
import { Bouton } from "../fondation/kit/Bouton";
import { Champ } from "../fondation/kit/Champ";
import { Modale } from "../fondation/kit/Modale";
import { useAction } from "../fondation/useAction";
import { ListeBareme } from "./ListeBareme";

export const typesEvaluation = ["DS", "TP", "Projet", "Oral", "Autre"] as const;

export interface ProprietesDialogueEvaluations {
  coursId: number;
  evaluations: readonly Evaluation[];
  onFermer: () => void;
  recharger: () => Promise<void>;
  // Opens on the form of a new evaluation.
  formulaireInitial?: boolean;
}

interface Formulaire {
  libelle: string;
  type: string;
  // As typed: a comma is accepted, an empty field reads as 0.
  coefficient: string;
  bareme: number;
}

const formulaireNeuf: Formulaire = { libelle: "", type: "DS", coefficient: "1", bareme: 20 };

// The coefficient of the typed text; null when it cannot be read.
export function lireCoefficient(texte: string): number | null {
  const lu = lireSaisieDecimale(texte);
  return lu.vide ? 0 : lu.valeur;
}

export function formulaireValide(f: Formulaire): boolean {
  const coefficient = lireCoefficient(f.coefficient);
  return f.libelle.trim().length >= 2 && coefficient !== null && coefficient > 0;
}

export function DialogueEvaluations({
  coursId,
  evaluations,
  onFermer,
  recharger,
  formulaireInitial = false,
}: ProprietesDialogueEvaluations) {
  const depots = useDepots();
  const ecriture = useAction();
  // null: no form; 0: a new evaluation; otherwise the id being edited.
  const [edition, setEdition] = useState<number | null>(formulaireInitial ? 0 : null);
  const [form, setForm] = useState<Formulaire>(formulaireNeuf);
  const [aSupprimer, setASupprimer] = useState<number | null>(null);
  const champLibelle = useRef<HTMLInputElement>(null);
  const boutonAjouter = useRef<HTMLButtonElement>(null);
  const formulaireOuvert = useRef(edition !== null);

  useEffect(() => {
    if (edition !== null) champLibelle.current?.focus();
  }, [edition]);

  // The form's buttons go with it: the focus moves to the button that
  // takes the form's place, before it could fall onto the page.
  useLayoutEffect(() => {
    if (formulaireOuvert.current && edition === null) boutonAjouter.current?.focus();
    formulaireOuvert.current = edition !== null;
  }, [edition]);

  const ouvrir = (evaluation: Evaluation | null) => {
    setEdition(evaluation ? evaluation.id : 0);
    setForm(
      evaluation
        ? {
            libelle: evaluation.libelle,
            type: evaluation.type,
            coefficient: nombreFrancais(evaluation.coefficient),
            bareme: evaluation.bareme,
          }
        : formulaireNeuf,
    );
  };

  const enregistrer = () => {
    if (edition === null || !formulaireValide(form)) return;
    const valeurs: ValeursEvaluation = {
      libelle: form.libelle.trim(),
      type: form.type,
      coefficient: lireCoefficient(form.coefficient) ?? 0,
      bareme: form.bareme,
    };
    const id = edition;
    void ecriture.executer(async () => {
      if (id === 0) await depots.evaluations.creer(coursId, valeurs);
      else await depots.evaluations.mettreAJour(id, valeurs);
      setEdition(null);
      await recharger();
    });
  };

  const cliquerSupprimer = (id: number) => {
    if (aSupprimer !== id) {
      setASupprimer(id);
      return;
    }
    setASupprimer(null);
    void ecriture.executer(async () => {
      await depots.evaluations.supprimer(id);
      await recharger();
    });
  };

  const coefficientLu = lireCoefficient(form.coefficient);

  return (
    <Modale
      titre="Évaluations du cours"
      sous="La moyenne est pondérée par les coefficients. Les points de présence s'ajoutent ensuite, ils ne sont pas coefficientés."
      onFermer={onFermer}
      pied={
        <Bouton variante="pri" onClick={onFermer}>
          Fermer
        </Bouton>
      }
    >
      {evaluations.length > 0 && (
        <table style={{ marginBottom: 12 }}>
          <thead>
            <tr>
              <th>Libellé</th>
              <th>Type</th>
              <th className="n">Coef</th>
              <th className="n">Barème</th>
              <th style={{ width: 150 }} />
            </tr>
          </thead>
          <tbody>
            {evaluations.map((evaluation) => (
              <tr key={evaluation.id}>
                <td style={{ fontWeight: 600 }}>{evaluation.libelle}</td>
                <td className="note">{evaluation.type}</td>
                <td className="n">{nombreFrancais(evaluation.coefficient)}</td>
                <td className="n">/{nombreFrancais(evaluation.bareme)}</td>
                <td style={{ whiteSpace: "nowrap" }}>
                  <Bouton variante="fant" taille="xs" onClick={() => ouvrir(evaluation)}>
                    Modifier
                  </Bouton>
                  <Bouton
                    variante="fant"
                    taille="xs"
                    style={{ color: "var(--rouge)" }}
                    title="Supprime aussi toutes les notes de cette évaluation"
                    onClick={() => cliquerSupprimer(evaluation.id)}
                    onBlur={() => setASupprimer((id) => (id === evaluation.id ? null : id))}
                  >
                    {aSupprimer === evaluation.id ? "Confirmer ?" : "Supprimer"}
                  </Bouton>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
      {edition !== null ? (
        <div style={{ background: "var(--creux)", borderRadius: 6, padding: 12 }}>
          <Champ label="Libellé">
            <input
              ref={champLibelle}
              className="inp"
              aria-label="Libellé"
              placeholder="Devoir surveillé 1"
              value={form.libelle}
              onChange={(e) => setForm({ ...form, libelle: e.target.value })}
            />
          </Champ>
          <div className="trio-champ">
            <Champ label="Type">
              <select
                className="inp"
                aria-label="Type"
                value={form.type}
                onChange={(e) => setForm({ ...form, type: e.target.value })}
              >
                {typesEvaluation.map((type) => (
                  <option key={type} value={type}>
                    {type}
                  </option>
                ))}
              </select>
            </Champ>
            <Champ label="Coefficient">
              <input
                className={coefficientLu === null ? "inp num err" : "inp num"}
                aria-label="Coefficient"
                aria-invalid={coefficientLu === null}
                inputMode="decimal"
                value={form.coefficient}
                onChange={(e) => setForm({ ...form, coefficient: e.target.value })}
                onBlur={() => setForm((f) => ({ ...f, coefficient: saisieEnFrancais(f.coefficient) }))}
              />
            </Champ>
            <Champ label="Barème">
              <ListeBareme nom="Barème" valeur={form.bareme} onChange={(bareme) => setForm({ ...form, bareme })} />
            </Champ>
          </div>
          <div style={{ display: "flex", justifyContent: "flex-end", gap: 8 }}>
            <Bouton variante="fant" onClick={() => setEdition(null)}>
              Annuler
            </Bouton>
            <Bouton variante="pri" disabled={!formulaireValide(form) || ecriture.enCours} onClick={enregistrer}>
              {edition === 0 ? "Ajouter" : "Enregistrer"}
            </Bouton>
          </div>
        </div>
      ) : (
        <Bouton ref={boutonAjouter} variante="sec" taille="bloc-large" onClick={() => ouvrir(null)}>
          Ajouter une évaluation
        </Bouton>
      )}
      {ecriture.erreur !== null && (
        <Avis ton="attn" style={{ marginTop: 12 }}>
          Échec : {ecriture.erreur}
        </Avis>
      )}
    </Modale>
  );
}
