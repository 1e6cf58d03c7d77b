import { useNavigate } from "react-router-dom";
import { formaterHeures, heuresDecimales } from "@velmor/core/durees";
import { useDepots } from "../donnees/ContexteDepots";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { Vide } from "../fondation/kit/Vide";
import { lignesClasseDesCours } from "../fondation/libellesDistincts";
import { useChargement } from "../fondation/useChargement";
import { useEtatApplication } from "../fondation/useEtatApplication";
import { bilanAccueil, groupesAccueil } from "./EcranAccueilCalculs";
import { ATraiter, FichierDonnees, ProchainCours } from "./EcranAccueilPanneaux";
import { TableauEtablissement } from "./EcranAccueilTableau";

const pile = { display: "grid", gap: 16 } as const;

export function EcranAccueil() {
  const depots = useDepots();
  const naviguer = useNavigate();
  const etablissements = useEtatApplication((e) => e.etablissements);
  const cours = useEtatApplication((e) => e.cours);
  const statistiques = useEtatApplication((e) => e.statistiques);
  const classes = useEtatApplication((e) => e.classes);
  // Asked each time the screen is shown. Undefined until the answer comes:
  // the panel does not say "no session" for the moment it takes to ask, nor
  // when the asking failed.
  const lecture = useChargement(async () => ({ seance: await depots.seances.prochainePrevue() }), [depots]);
  const prochaine = lecture.donnees?.seance;

  const premier = cours[0];
  if (!premier) {
    return (
      <div style={pile}>
        <h1>Mes enseignements</h1>
        <Bloc>
          <Vide
            titre="Créez votre premier cours"
            texte="L'assistant de rentrée met en place l'établissement, la classe, les étudiants et le cours en quatre étapes."
            action={
              <Bouton variante="pri" onClick={() => naviguer("/assistant")}>
                Lancer l'assistant de rentrée
              </Bouton>
            }
          />
        </Bloc>
      </div>
    );
  }

  const bilan = bilanAccueil(cours, statistiques);
  const lignesClasse = lignesClasseDesCours(cours, classes);
  const coursProchain = prochaine ? cours.find((r) => r.cours.id === prochaine.coursId) : undefined;

  return (
    <div style={pile}>
      <div>
        <h1>Mes enseignements</h1>
        <p className="note" style={{ margin: "6px 0 0" }}>
          <span className="num">{cours.length}</span> cours,{" "}
          <span className="num">{formaterHeures(bilan.heuresDonnees)}</span> dispensées sur{" "}
          <span className="num">{heuresDecimales(bilan.heuresPrevues)}</span> h prévues.
        </p>
      </div>
      {groupesAccueil(etablissements, cours).map((groupe) => (
        <TableauEtablissement
          key={groupe.etablissement.id}
          groupe={groupe}
          statistiques={statistiques}
          lignesClasse={lignesClasse}
        />
      ))}
      <div className="trio">
        <ProchainCours seance={prochaine} erreur={lecture.erreur} cours={coursProchain} premier={premier} />
        <ATraiter
          brouillons={bilan.brouillons}
          premierAvecBrouillon={bilan.premierAvecBrouillon}
          sansEtudiants={bilan.sansEtudiants}
        />
        <FichierDonnees />
      </div>
    </div>
  );
}
