import { useState } from "react";
import { saisieIllisible } from "@velmor/core/notationDecimale";
import { useDepots } from "../donnees/ContexteDepots";
import { Avis } from "../fondation/kit/Avis";
import { Bloc } from "../fondation/kit/Bloc";
import { Champ } from "../fondation/kit/Champ";
import { EntreeNombre, texteNombreIllisible } from "../fondation/kit/EntreeNombre";
import { useAction } from "../fondation/useAction";
import { useEtatApplication } from "../fondation/useEtatApplication";
import { ChampTexte } from "./ChampTexte";
import { PiedFormulaire } from "./PiedFormulaire";
import { anneeScolaireCourante } from "./periodesCourantes";
import { RepriseClasse } from "./RepriseClasse";
import { nombreDe } from "./saisieNombre";

export const niveaux = [
  "Licence 1",
  "Licence 2",
  "Licence 3",
  "Master 1",
  "Master 2",
  "BTS 1",
  "BTS 2",
  "Session pro",
] as const;

export interface ProprietesFormulaireClasse {
  etabDefaut?: number;
  onEnregistre: (id: number) => void;
  onAnnuler: () => void;
  embarque?: boolean;
}

interface EtatClasse {
  etablissementId: number;
  libelle: string;
  niveau: string;
  anneeScolaire: string;
  effectif: string;
}

export function FormulaireClasse({
  etabDefaut,
  onEnregistre,
  onAnnuler,
  embarque = false,
}: ProprietesFormulaireClasse) {
  const depots = useDepots();
  const etablissements = useEtatApplication((e) => e.etablissements);
  const rafraichir = useEtatApplication((e) => e.rafraichir);
  const action = useAction();
  const [etat, setEtat] = useState<EtatClasse>(() => ({
    etablissementId: etabDefaut ?? etablissements[0]?.id ?? 0,
    libelle: "",
    niveau: "Licence 2",
    anneeScolaire: anneeScolaireCourante(),
    effectif: "",
  }));
  const changer = <K extends keyof EtatClasse>(champ: K, valeur: EtatClasse[K]) =>
    setEtat((v) => ({ ...v, [champ]: valeur }));

  // Text that is not a number is not taken for an empty field.
  const effectifIllisible = saisieIllisible(etat.effectif);
  const valide = etat.libelle.trim().length >= 2 && etat.etablissementId > 0 && !effectifIllisible;

  const terminer = async (id: number) => {
    // The student list that follows looks the class up in the store.
    await rafraichir(depots);
    onEnregistre(id);
  };

  const creer = () =>
    action.executer(async () => {
      const id = await depots.classes.creer({
        etablissementId: etat.etablissementId,
        libelle: etat.libelle,
        niveau: etat.niveau,
        anneeScolaire: etat.anneeScolaire,
        effectifAttendu: nombreDe(etat.effectif, null),
      });
      await terminer(id);
    });

  const dupliquer = (classeId: number) =>
    action.executer(async () => {
      await terminer(await depots.classes.dupliquer(classeId));
    });

  const panneau = (
    <Bloc titre="Nouvelle classe">
      <Champ label="Établissement">
        <select
          className="inp"
          aria-label="Établissement"
          value={etat.etablissementId}
          onChange={(e) => changer("etablissementId", Number(e.target.value))}
        >
          {etablissements.map((e) => (
            <option key={e.id} value={e.id}>
              {e.nom} — {e.type}
            </option>
          ))}
        </select>
      </Champ>
      <ChampTexte
        label="Libellé de la classe"
        aide="Le nom sous lequel vous la reconnaissez : L2 Info A, BTS SIO 2, Session Python nov."
        placeholder="L2 Info A"
        autoFocus
        value={etat.libelle}
        onTexte={(t) => changer("libelle", t)}
      />
      <div className="trio-champ">
        <Champ label="Niveau">
          <select
            className="inp"
            aria-label="Niveau"
            value={etat.niveau}
            onChange={(e) => changer("niveau", e.target.value)}
          >
            {niveaux.map((n) => (
              <option key={n} value={n}>
                {n}
              </option>
            ))}
          </select>
        </Champ>
        <ChampTexte
          label="Année scolaire"
          className="inp num"
          value={etat.anneeScolaire}
          onTexte={(t) => changer("anneeScolaire", t)}
        />
        <Champ label="Effectif attendu" aide="Facultatif" erreur={effectifIllisible ? texteNombreIllisible : undefined}>
          <EntreeNombre
            aria-label="Effectif attendu"
            placeholder="30"
            value={etat.effectif}
            onTexte={(t) => changer("effectif", t)}
          />
        </Champ>
      </div>
      <Avis style={{ marginBottom: 16 }}>
        Une classe porte les étudiants. Les cours s'y rattachent ensuite — vous saisissez la promotion une seule fois,
        même si vous lui donnez trois matières.
      </Avis>
      <PiedFormulaire
        erreur={action.erreur}
        prefixe="Échec de l'enregistrement : "
        libelle={action.enCours ? "Enregistrement…" : "Créer et ajouter les étudiants"}
        desactive={!valide || action.enCours}
        onValider={creer}
        onAnnuler={onAnnuler}
      />
    </Bloc>
  );

  if (embarque) return panneau;
  return (
    <div className="duo">
      {panneau}
      <RepriseClasse occupe={action.enCours} onDupliquer={dupliquer} />
    </div>
  );
}
