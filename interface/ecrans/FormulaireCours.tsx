import { useState } from "react";
import { Link } from "react-router-dom";
import { nombreFrancais } from "@velmor/core/formats";
import { saisieIllisible } from "@velmor/core/notationDecimale";
import { parametresParDefaut } from "@velmor/core/parametres";
import { useDepots } from "../donnees/ContexteDepots";
import { Bloc } from "../fondation/kit/Bloc";
import { Champ } from "../fondation/kit/Champ";
import { EditeurPlan } from "../fondation/kit/EditeurPlan";
import { EntreeNombre, texteNombreIllisible } from "../fondation/kit/EntreeNombre";
import { lignePlanVide } from "../fondation/kit/lignesPlan";
import { useAction } from "../fondation/useAction";
import { libellesDistincts } from "../fondation/libellesDistincts";
import { useEtatApplication } from "../fondation/useEtatApplication";
import { ChampTexte } from "./ChampTexte";
import { ColonneCours } from "./ColonneCours";
import { PiedFormulaire } from "./PiedFormulaire";
import { semestreCourant } from "./periodesCourantes";
import {
  baremes,
  classeGardee,
  classesOffertes,
  coursValide,
  nouveauCours,
  partDeLaNote,
  volumeDe,
} from "./valeursCours";
import type { EtatCours } from "./valeursCours";

export interface ProprietesFormulaireCours {
  etabDefaut?: number;
  classeDefaut?: number;
  onEnregistre: (id: number) => void;
  onAnnuler: () => void;
  embarque?: boolean;
}

export function FormulaireCours({
  etabDefaut,
  classeDefaut,
  onEnregistre,
  onAnnuler,
  embarque = false,
}: ProprietesFormulaireCours) {
  const depots = useDepots();
  const etablissements = useEtatApplication((e) => e.etablissements);
  const classes = useEtatApplication((e) => e.classes);
  const effectifs = useEtatApplication((e) => e.effectifs);
  const rafraichir = useEtatApplication((e) => e.rafraichir);
  const action = useAction();
  const [etat, setEtat] = useState<EtatCours>(() => {
    const etablissementId = etabDefaut ?? etablissements[0]?.id ?? 0;
    return {
      etablissementId,
      classeId: classeGardee(classes, etablissementId, classeDefaut ?? 0),
      matiere: "",
      semestre: semestreCourant(),
      volume: "30",
      bareme: 20,
      presenceMax: parametresParDefaut.presenceMax,
      inscrireTous: true,
      chapitres: [lignePlanVide(0)],
    };
  });
  const changer = (changement: Partial<EtatCours>) => setEtat((v) => ({ ...v, ...changement }));

  const offertes = classesOffertes(classes, etat.etablissementId);
  const libellesOfferts = libellesDistincts(
    offertes,
    (c) => `${c.libelle} \u00b7 ${c.niveau}`,
    (c) => [c.anneeScolaire],
  );
  const actifs = etat.classeId > 0 ? (effectifs.get(etat.classeId) ?? 0) : 0;
  const inscrireTous = embarque || etat.inscrireTous;
  const volume = volumeDe(etat);

  const terminer = async (id: number) => {
    // The enrolment screen that follows finds the course in the store.
    await rafraichir(depots);
    onEnregistre(id);
  };
  const creer = () =>
    action.executer(async () => {
      await terminer(await depots.cours.creer(nouveauCours({ ...etat, inscrireTous })));
    });
  const dupliquer = (coursId: number) =>
    action.executer(async () => {
      await terminer(await depots.cours.dupliquer(coursId));
    });

  let libelleCreer = "Créer le cours";
  if (action.enCours) libelleCreer = "Création…";
  else if (inscrireTous && actifs > 0) libelleCreer = `Créer le cours et inscrire ${actifs} étudiants`;

  let aideClasse = "Le cours hérite des étudiants de la classe.";
  if (etat.classeId > 0) aideClasse = `${actifs} étudiants actifs seront disponibles pour ce cours.`;
  const sansClasse = offertes.length === 0;

  const colonne = (
    <div style={{ display: "grid", gap: 16 }}>
      <Bloc titre="Nouveau cours">
        <ChampTexte
          label="Matière enseignée"
          placeholder="Algorithmique et structures de données"
          autoFocus
          value={etat.matiere}
          onTexte={(matiere) => changer({ matiere })}
        />
        <div className="duo-champ">
          <Champ label="Établissement">
            <select
              className="inp"
              aria-label="Établissement"
              value={etat.etablissementId}
              onChange={(e) => {
                const etablissementId = Number(e.target.value);
                setEtat((v) => ({
                  ...v,
                  etablissementId,
                  classeId: classeGardee(classes, etablissementId, v.classeId),
                }));
              }}
            >
              {etablissements.map((e) => (
                <option key={e.id} value={e.id}>
                  {e.nom}
                </option>
              ))}
            </select>
          </Champ>
          <Champ
            label="Classe rattachée"
            aide={aideClasse}
            erreur={sansClasse ? "Cet établissement n'a aucune classe. Créez-la d'abord." : undefined}
          >
            <select
              className="inp"
              aria-label="Classe rattachée"
              value={etat.classeId}
              onChange={(e) => changer({ classeId: Number(e.target.value) })}
            >
              <option value={0}>— choisir —</option>
              {offertes.map((c) => (
                <option key={c.id} value={c.id}>
                  {libellesOfferts.get(c.id)}
                </option>
              ))}
            </select>
          </Champ>
        </div>
        {sansClasse && (
          <p className="aide err" style={{ marginTop: -8, marginBottom: 16 }}>
            <Link to={`/classes/nouvelle?etab=${etat.etablissementId}`}>Créer une classe pour cet établissement</Link>
          </p>
        )}
        <div className="trio-champ">
          <ChampTexte label="Semestre ou session" value={etat.semestre} onTexte={(semestre) => changer({ semestre })} />
          <Champ label="Volume horaire prévu" erreur={saisieIllisible(etat.volume) ? texteNombreIllisible : undefined}>
            <EntreeNombre
              aria-label="Volume horaire prévu"
              value={etat.volume}
              // An emptied field means 0, and shows it.
              onTexte={(t) => changer({ volume: t.trim() === "" ? "0" : t })}
            />
          </Champ>
          <Champ label="Barème des notes">
            <select
              className="inp num"
              aria-label="Barème des notes"
              value={etat.bareme}
              onChange={(e) => changer({ bareme: Number(e.target.value) })}
            >
              {baremes.map((b) => (
                <option key={b} value={b}>
                  /{b}
                </option>
              ))}
            </select>
          </Champ>
        </div>
        <Champ
          label="Points de présence"
          aide={`${nombreFrancais(etat.presenceMax)} points sur ${etat.bareme}, soit ${partDeLaNote(etat.presenceMax, etat.bareme)} % de la note. Modifiable à tout moment dans les réglages du cours.`}
        >
          <div className="curseur">
            <input
              type="range"
              min={0}
              max={8}
              step={0.5}
              aria-label="Points de présence maximum"
              value={etat.presenceMax}
              onChange={(e) => changer({ presenceMax: Number(e.target.value) })}
            />
            <div className="num" style={{ minWidth: 40, textAlign: "right" }}>
              {nombreFrancais(etat.presenceMax)}
            </div>
          </div>
        </Champ>
      </Bloc>
      <EditeurPlan
        lignes={etat.chapitres}
        volume={volume}
        onLignes={(modifier) => setEtat((v) => ({ ...v, chapitres: modifier(v.chapitres) }))}
        note="Facultatif, mais c'est lui qui alimente la fiche de progression. Vous pourrez le compléter plus tard."
      />
      <PiedFormulaire
        erreur={action.erreur}
        prefixe="Échec de la création du cours : "
        margeErreur={0}
        libelle={libelleCreer}
        desactive={!coursValide(etat) || action.enCours}
        onValider={creer}
        onAnnuler={onAnnuler}
      />
    </div>
  );

  if (embarque) return colonne;
  return (
    <div className="duo">
      {colonne}
      <ColonneCours
        inscrireTous={etat.inscrireTous}
        actifs={actifs}
        occupe={action.enCours}
        onInscrireTous={(tous) => changer({ inscrireTous: tous })}
        onDupliquer={dupliquer}
      />
    </div>
  );
}
