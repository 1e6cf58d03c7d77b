import { useState } from "react";
import { useDepots } from "../donnees/ContexteDepots";
import type { ValeursEtablissement } from "../donnees/depots/DepotEtablissements";
import type { Etablissement } from "@velmor/core/modeles";
import { Bloc } from "../fondation/kit/Bloc";
import { Champ } from "../fondation/kit/Champ";
import { useAction } from "../fondation/useAction";
import { useEtatApplication } from "../fondation/useEtatApplication";
import { ApercuEntete } from "./ApercuEntete";
import { ChampTexte } from "./ChampTexte";
import { PiedFormulaire } from "./PiedFormulaire";
import { etablissementValide, etablissementVide, typesEtablissement, valeursDe } from "./valeursEtablissement";

export interface ProprietesFormulaireEtablissement {
  init?: Etablissement | null;
  onEnregistre: (id: number) => void;
  onAnnuler: () => void;
  embarque?: boolean;
}

export function FormulaireEtablissement({
  init,
  onEnregistre,
  onAnnuler,
  embarque = false,
}: ProprietesFormulaireEtablissement) {
  const depots = useDepots();
  const rafraichir = useEtatApplication((e) => e.rafraichir);
  const action = useAction();
  // Taken once: a later change of `init` is not followed.
  const [valeurs, setValeurs] = useState<ValeursEtablissement>(() =>
    init ? valeursDe(init) : { ...etablissementVide },
  );
  const [edition] = useState(() => init ?? null);

  const changer = (champ: keyof ValeursEtablissement) => (texte: string) =>
    setValeurs((v) => ({ ...v, [champ]: texte }));

  const enregistrer = () =>
    action.executer(async () => {
      let id: number;
      if (edition) {
        await depots.etablissements.mettreAJour(edition.id, valeurs);
        id = edition.id;
      } else {
        id = await depots.etablissements.creer(valeurs);
      }
      // The next screen must find the establishment in the store.
      await rafraichir(depots);
      onEnregistre(id);
    });

  const libelleEnregistrer = action.enCours ? "Enregistrement…" : edition ? "Enregistrer" : "Créer l'établissement";

  const panneau = (
    <Bloc titre={edition ? "Modifier l'établissement" : "Nouvel établissement"}>
      <ChampTexte
        label="Nom court"
        aide="Celui que vous utilisez au quotidien. Apparaît dans les listes et la palette de commandes."
        placeholder="ESTN"
        autoFocus
        value={valeurs.nom}
        onTexte={changer("nom")}
      />
      <div className="duo-champ">
        <Champ label="Type">
          <select
            className="inp"
            aria-label="Type"
            value={valeurs.type}
            onChange={(e) => changer("type")(e.target.value)}
          >
            {typesEtablissement.map((t) => (
              <option key={t} value={t}>
                {t}
              </option>
            ))}
          </select>
        </Champ>
        <ChampTexte label="Ville" placeholder="Douala" value={valeurs.ville} onTexte={changer("ville")} />
      </div>
      <ChampTexte
        label="En-tête des exports"
        aide="Repris en haut des PDF de velmor de texte et de feuille de présence."
        placeholder="ESTN — École supérieure des techniques numériques"
        value={valeurs.enteteExport}
        onTexte={changer("enteteExport")}
      />
      <ChampTexte
        label="Mention complémentaire"
        aide="Département, filière, service formation… Facultatif."
        placeholder="Département Informatique"
        value={valeurs.mention}
        onTexte={changer("mention")}
      />
      <ChampTexte
        label="Contact administratif"
        aide="À qui vous rendez les notes. Sert d'aide-mémoire, rien n'est envoyé."
        placeholder="Mme Ekani — scolarité"
        value={valeurs.contact}
        onTexte={changer("contact")}
      />
      <PiedFormulaire
        erreur={action.erreur}
        prefixe="Échec de l'enregistrement : "
        libelle={libelleEnregistrer}
        desactive={!etablissementValide(valeurs) || action.enCours}
        onValider={enregistrer}
        onAnnuler={onAnnuler}
      />
    </Bloc>
  );

  if (embarque) return panneau;
  return (
    <div className="duo">
      {panneau}
      <ApercuEntete valeurs={valeurs} />
    </div>
  );
}
