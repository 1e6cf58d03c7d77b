import type { ReactNode } from "react";
import { formaterNombre, nombreFrancais } from "@velmor/core/formats";
import type { ParametresCours } from "@velmor/core/parametres";
import { pourcentage } from "@velmor/core/pourcentage";
import { Avis } from "../fondation/kit/Avis";
import { Bloc } from "../fondation/kit/Bloc";
import { Champ } from "../fondation/kit/Champ";
import { Pastille } from "../fondation/kit/Pastille";
import { ListeBareme } from "./ListeBareme";

export const creditsRetard = [0, 0.25, 0.5, 0.75, 1] as const;

export interface ProprietesPanneauRegle {
  params: ParametresCours;
  changer: <K extends keyof ParametresCours>(cle: K, valeur: ParametresCours[K]) => void;
  erreur: string | null;
}

interface ProprietesCurseur {
  nom: string;
  min: number;
  max: number;
  pas: number;
  valeur: number;
  affiche: ReactNode;
  onChange: (valeur: number) => void;
}

function Curseur({ nom, min, max, pas, valeur, affiche, onChange }: ProprietesCurseur) {
  return (
    <div className="curseur">
      <input
        type="range"
        aria-label={nom}
        min={min}
        max={max}
        step={pas}
        value={valeur}
        onChange={(e) => {
          // Every step has at most two decimals; the engine may give 0.35000000000000003.
          const n = Math.round(Number(e.target.value) * 100) / 100;
          if (Number.isFinite(n)) onChange(n);
        }}
      />
      <div className="num" style={{ minWidth: 42, textAlign: "right" }}>
        {affiche}
      </div>
    </div>
  );
}

export function PanneauRegle({ params, changer, erreur }: ProprietesPanneauRegle) {
  const seuil = pourcentage(params.seuilRisque);

  return (
    <Bloc titre="Règle de calcul du contrôle continu">
      <p className="note" style={{ marginTop: 0 }}>
        Ces valeurs ne valent que pour ce cours ; elles s'appliquent immédiatement à l'affichage sans modifier aucune
        donnée saisie. Chaque école a ses usages.
      </p>
      <Champ
        label={`Points de présence maximum — ${formaterNombre(params.presenceMax, 1)} sur ${nombreFrancais(params.bareme)}`}
      >
        <Curseur
          nom="Points de présence maximum"
          min={0}
          max={8}
          pas={0.5}
          valeur={params.presenceMax}
          affiche={formaterNombre(params.presenceMax, 1)}
          onChange={(v) => changer("presenceMax", v)}
        />
        <p className="fin" style={{ marginTop: 6 }}>
          Soit {pourcentage(params.presenceMax / params.bareme)} % de la note. Au-delà de 25 %, certains établissements
          refusent.
        </p>
      </Champ>
      <Champ label="Un retard vaut">
        <div className="pastilles">
          {creditsRetard.map((credit) => (
            <Pastille
              key={credit}
              actif={params.retardCredit === credit}
              onClick={() => changer("retardCredit", credit)}
            >
              {formaterNombre(credit)} séance
            </Pastille>
          ))}
        </div>
      </Champ>
      <Champ label="Absence justifiée">
        <div className="pastilles">
          <Pastille actif={params.justifieNeutralise} onClick={() => changer("justifieNeutralise", true)}>
            Neutralisée
          </Pastille>
          <Pastille actif={!params.justifieNeutralise} onClick={() => changer("justifieNeutralise", false)}>
            Comptée comme absence
          </Pastille>
        </div>
        <p className="fin" style={{ marginTop: 6 }}>
          Neutralisée : la séance sort du calcul, l'étudiant n'est ni pénalisé ni avantagé.
        </p>
      </Champ>
      <Champ label={`Bonus net borné à ± ${formaterNombre(params.bonusNetMax)}`}>
        <Curseur
          nom="Borne du bonus net"
          min={0}
          max={3}
          pas={0.25}
          valeur={params.bonusNetMax}
          affiche={`±${formaterNombre(params.bonusNetMax)}`}
          onChange={(v) => changer("bonusNetMax", v)}
        />
      </Champ>
      <div className="duo-champ">
        <Champ label="Barème des notes">
          <ListeBareme nom="Barème des notes" valeur={params.bareme} onChange={(b) => changer("bareme", b)} />
        </Champ>
        <Champ label={`Seuil « à risque » — ${seuil} % de présence`}>
          <Curseur
            nom="Seuil à risque"
            min={0.3}
            max={1}
            pas={0.05}
            valeur={params.seuilRisque}
            affiche={`${seuil} %`}
            onChange={(v) => changer("seuilRisque", v)}
          />
        </Champ>
      </div>
      {erreur !== null && <Avis ton="attn">Échec de l'enregistrement : {erreur}</Avis>}
    </Bloc>
  );
}
