import { useNavigate } from "react-router-dom";
import { estDateIso } from "@velmor/core/dateIso";
import type { Seance } from "@velmor/core/modeles";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import { Avis } from "../fondation/kit/Avis";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { cheminAppel } from "./chemins";
import { textePresences } from "./formulaireSeance";
import type { FormulaireSeance } from "./formulaireSeance";

export interface ProprietesEtatSeance {
  seance: Seance | null;
  valeurs: FormulaireSeance;
  enCours: boolean;
  erreur: string | null;
  onComplete: () => void;
  onGarder: () => void;
}

// Every screen formats a session's date: an emptied date input must not be saved.
const sansDate = "Renseignez la date de la séance";

export function PanneauEtatSeance({ seance, valeurs, enCours, erreur, onComplete, onGarder }: ProprietesEtatSeance) {
  const sansContenu = valeurs.contenu.trim() === "";
  const dateValide = estDateIso(valeurs.date);
  const titreComplete = sansContenu ? "Renseignez le contenu traité" : dateValide ? undefined : sansDate;
  return (
    <Bloc titre="État de la séance">
      {seance?.statut === "brouillon" && (
        <div style={{ marginBottom: 12 }}>
          <Avis ton="attn">
            {seance.origine === "mobile"
              ? "Brouillon reçu du téléphone. Complétez les champs vides pour la marquer comme complète."
              : "Séance en brouillon. Complétez le contenu pour la marquer comme complète."}
          </Avis>
        </div>
      )}
      {erreur !== null && (
        <div style={{ marginBottom: 12 }}>
          <Avis ton="attn" role="alert">
            Échec de l'enregistrement : {erreur}
          </Avis>
        </div>
      )}
      <div style={{ display: "grid", gap: 8 }}>
        <Bouton
          variante="pri"
          taille="bloc-large"
          disabled={sansContenu || !dateValide || enCours}
          title={titreComplete}
          onClick={onComplete}
        >
          {enCours ? "Enregistrement…" : "Enregistrer et marquer complète"}
        </Bouton>
        <Bouton
          variante="sec"
          taille="bloc-large"
          disabled={!dateValide || enCours}
          title={dateValide ? undefined : sansDate}
          onClick={onGarder}
        >
          {seance ? "Enregistrer sans changer l'état" : "Enregistrer comme séance prévue"}
        </Bouton>
      </div>
    </Bloc>
  );
}

export interface ProprietesPresenceSeance {
  coursId: number;
  seance: Seance | null;
  marques: ReadonlyMap<number, StatutPresence> | null;
  // The form holds edits not saved yet: leaving for the roll call would drop them.
  modifie: boolean;
}

export const texteModificationsEnAttente = "Enregistrez d'abord vos modifications : l'appel ne les garde pas.";

export function PanneauPresenceSeance({ coursId, seance, marques, modifie }: ProprietesPresenceSeance) {
  const naviguer = useNavigate();
  const note = marques
    ? textePresences(marques)
    : seance
      ? "L'appel n'a pas encore été fait."
      : "Enregistrez la séance pour faire l'appel.";
  return (
    <Bloc titre="Présence de cette séance">
      <p className="note" style={{ margin: 0 }}>
        {note}
      </p>
      {seance && (
        <Bouton
          variante={marques ? "sec" : "pri"}
          taille="bloc-large"
          style={{ marginTop: 12 }}
          disabled={modifie}
          title={modifie ? texteModificationsEnAttente : undefined}
          onClick={() => naviguer(cheminAppel(coursId, seance.id))}
        >
          {marques ? "Corriger l'appel" : "Faire l'appel"}
        </Bouton>
      )}
      {seance && modifie && (
        <p className="fin" style={{ margin: "8px 0 0" }}>
          {texteModificationsEnAttente}
        </p>
      )}
    </Bloc>
  );
}
