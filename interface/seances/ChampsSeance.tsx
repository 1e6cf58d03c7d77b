import { estDateIso } from "@velmor/core/dateIso";
import { estHeureHM } from "@velmor/core/heureHM";
import { methodesSeance } from "@velmor/core/methodesSeance";
import type { Chapitre } from "@velmor/core/modeles";
import { Champ } from "../fondation/kit/Champ";
import { Pastille } from "../fondation/kit/Pastille";
import { libellesMethode, texteDateIllisible, texteHeureIllisible } from "./formulaireSeance";
import type { FormulaireSeance } from "./formulaireSeance";

export interface ProprietesChampsSeance {
  valeurs: FormulaireSeance;
  chapitres: readonly Chapitre[];
  onChanger: (changement: Partial<FormulaireSeance>) => void;
}

// The fields held as the text of their input.
type ChampTexte = Exclude<keyof FormulaireSeance, "chapitreId" | "methode">;

// A date or time input shows nothing for a text it cannot read: the stored
// text is written under it instead, so that the teacher can put it right.
function illisible(valeur: string, lisible: (texte: string) => boolean, texte: (valeur: string) => string) {
  return valeur === "" || lisible(valeur) ? undefined : texte(valeur);
}

export function ChampsSeance({ valeurs, chapitres, onChanger }: ProprietesChampsSeance) {
  const lie = (champ: ChampTexte, nom: string) => ({
    "aria-label": nom,
    value: valeurs[champ],
    onChange: (e: { target: { value: string } }) => onChanger({ [champ]: e.target.value }),
  });
  // Marks the inputs that show nothing (no text, or a stored text that is
  // no date or time): the stylesheet hides WebKit's grey stand-in date there.
  const lieDate = (champ: ChampTexte, nom: string, lisible: (texte: string) => boolean) => ({
    ...lie(champ, nom),
    "data-vide": lisible(valeurs[champ]) ? undefined : "",
  });
  const zone = (champ: ChampTexte, nom: string, placeholder: string, hauteur?: number) => (
    <Champ label={nom}>
      <textarea
        className="inp"
        style={hauteur === undefined ? undefined : { minHeight: hauteur }}
        placeholder={placeholder}
        {...lie(champ, nom)}
      />
    </Champ>
  );
  return (
    <>
      <div className="trio-champ">
        <Champ label="Date" erreur={illisible(valeurs.date, estDateIso, texteDateIllisible)}>
          <input type="date" className="inp num" {...lieDate("date", "Date", estDateIso)} />
        </Champ>
        <Champ label="Début" erreur={illisible(valeurs.heureDebut, estHeureHM, texteHeureIllisible)}>
          <input type="time" className="inp num" {...lieDate("heureDebut", "Début", estHeureHM)} />
        </Champ>
        <Champ label="Fin" erreur={illisible(valeurs.heureFin, estHeureHM, texteHeureIllisible)}>
          <input type="time" className="inp num" {...lieDate("heureFin", "Fin", estHeureHM)} />
        </Champ>
      </div>
      <Champ label="Méthode">
        <div className="pastilles">
          {methodesSeance.map((m) => (
            <Pastille key={m} actif={valeurs.methode === m} onClick={() => onChanger({ methode: m })}>
              {libellesMethode[m]}
            </Pastille>
          ))}
        </div>
      </Champ>
      <Champ label="Chapitre rattaché">
        <select
          className="inp"
          aria-label="Chapitre rattaché"
          value={valeurs.chapitreId === null ? "" : String(valeurs.chapitreId)}
          onChange={(e) => onChanger({ chapitreId: e.target.value === "" ? null : Number(e.target.value) })}
        >
          <option value="">— aucun —</option>
          {chapitres.map((c) => (
            <option key={c.id} value={String(c.id)}>{`${c.ordre}. ${c.titre}`}</option>
          ))}
        </select>
      </Champ>
      {zone("contenu", "Contenu traité", "Ce qui a réellement été fait pendant la séance")}
      {zone("objectifs", "Objectifs pédagogiques", "Facultatif — utile si l'école le réclame", 56)}
      <Champ label="Supports et ressources">
        <input
          className="inp"
          placeholder="Polycopié ch. 3, dépôt Git, vidéoprojecteur"
          {...lie("supports", "Supports et ressources")}
        />
      </Champ>
      <div style={{ display: "grid", gridTemplateColumns: "1fr 170px", gap: 12 }}>
        <Champ label="Travail donné">
          <input className="inp" {...lie("travailDonne", "Travail donné")} />
        </Champ>
        <Champ label="Échéance" erreur={illisible(valeurs.echeance, estDateIso, texteDateIllisible)}>
          <input type="date" className="inp num" {...lieDate("echeance", "Échéance", estDateIso)} />
        </Champ>
      </div>
      {zone("observations", "Observations", "Incidents, ajustements, ce qu'il faudra reprendre", 56)}
    </>
  );
}
