import { useState } from "react";
import { formaterSigne } from "@velmor/core/formats";
import type { Etudiant } from "@velmor/core/modeles";
import { Bouton } from "../fondation/kit/Bouton";
import { Champ } from "../fondation/kit/Champ";
import { Modale } from "../fondation/kit/Modale";
import { Pastille } from "../fondation/kit/Pastille";
import { motifsRapides, valeursBonusMalus } from "./appel";

export interface ProprietesDialogueBonusMalus {
  etudiant: Etudiant;
  onFermer: () => void;
  onConsigner: (valeur: number, motif: string) => void;
}

export function DialogueBonusMalus({ etudiant, onFermer, onConsigner }: ProprietesDialogueBonusMalus) {
  const [valeur, setValeur] = useState<number | null>(null);
  const [motif, setMotif] = useState("");
  const malus = valeur !== null && valeur < 0;
  const motifManquant = malus && motif.trim() === "";
  const consigner = () => {
    if (valeur !== null && !motifManquant) onConsigner(valeur, motif.trim());
  };
  return (
    <Modale
      titre={`${etudiant.prenom} ${etudiant.nom}`}
      sous="Bonus ou malus — consigné à la validation de l'appel."
      onFermer={onFermer}
      pied={
        <>
          <Bouton variante="fant" onClick={onFermer}>
            Annuler
          </Bouton>
          <Bouton
            variante="pri"
            disabled={valeur === null || motifManquant}
            title={motifManquant ? "Motif obligatoire pour un malus" : undefined}
            onClick={consigner}
          >
            Consigner
          </Bouton>
        </>
      }
    >
      <Champ label="Valeur">
        <div className="pastilles">
          {valeursBonusMalus.map((v) => (
            <Pastille key={v} actif={v === valeur} onClick={() => setValeur(v)}>
              {formaterSigne(v)}
            </Pastille>
          ))}
        </div>
      </Champ>
      <Champ label="Motif" aide={malus ? "Obligatoire pour un malus." : "Facultatif pour un bonus, recommandé."}>
        <div className="pastilles">
          {motifsRapides.map((m) => (
            <Pastille key={m} actif={motif === m} onClick={() => setMotif(m)}>
              {m}
            </Pastille>
          ))}
        </div>
        <input
          className="inp"
          style={{ marginTop: 8 }}
          aria-label="Motif"
          placeholder="ou saisissez un motif"
          value={motif}
          onChange={(e) => setMotif(e.target.value)}
          onKeyDown={(e) => {
            if (e.key !== "Enter") return;
            // The key's press would otherwise reach the tile that gets the
            // focus back once the dialog is gone, and change its status.
            e.preventDefault();
            consigner();
          }}
        />
      </Champ>
    </Modale>
  );
}
