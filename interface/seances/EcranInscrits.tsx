import { useState } from "react";
import { useParams } from "react-router-dom";
import type { LigneInscription } from "@velmor/core/modeles";
import { useDepots } from "../donnees/ContexteDepots";
import { AvisLecture } from "../fondation/AvisLecture";
import { Avis } from "../fondation/kit/Avis";
import { Badge } from "../fondation/kit/Badge";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { Coche } from "../fondation/kit/Coche";
import { libellesDistincts } from "../fondation/libellesDistincts";
import { messageErreur } from "../fondation/useAction";
import { useChargement } from "../fondation/useChargement";
import { useEtatApplication } from "../fondation/useEtatApplication";
import { DialogueAutreClasse } from "./DialogueAutreClasse";
import type { Candidat } from "./DialogueAutreClasse";
import { RecapitulatifInscrits } from "./RecapitulatifInscrits";

// Keyed by the course, so that one course's lines never show under another.
export function EcranInscrits() {
  const { id = "" } = useParams();
  return <Inscrits key={id} coursId={Number(id)} />;
}

function Inscrits({ coursId }: { coursId: number }) {
  const depots = useDepots();
  const classes = useEtatApplication((e) => e.classes);
  const etablissements = useEtatApplication((e) => e.etablissements);
  const rafraichir = useEtatApplication((e) => e.rafraichir);
  // Two quick clicks start two reloads; only the later one lands.
  const chargement = useChargement(async () => {
    const [cours, lignes] = await Promise.all([
      depots.cours.obtenir(coursId),
      depots.cours.listerInscriptions(coursId),
    ]);
    return { cours, lignes };
  }, [depots, coursId]);
  const cours = chargement.donnees?.cours ?? null;
  const lignes = chargement.donnees?.lignes ?? [];
  const charger = chargement.recharger;
  // The dialog is open while its candidates are known.
  const [candidats, setCandidats] = useState<Candidat[] | null>(null);
  const [erreur, setErreur] = useState<string | null>(null);

  // The writes are awaited here, not through useAction: a failure stops the
  // reload and the refresh, and is said in a notice until the next write.
  const ecrire = async (ecriture: () => Promise<void>, apres?: () => void) => {
    setErreur(null);
    try {
      await ecriture();
      apres?.();
      await charger();
      await rafraichir(depots);
    } catch (echec) {
      setErreur(`Échec de la modification des inscriptions : ${messageErreur(echec)}`);
    }
  };

  if (!cours) {
    return chargement.erreur === null ? null : (
      <Avis ton="attn" role="alert">
        Échec du chargement des inscriptions : {chargement.erreur}
      </Avis>
    );
  }
  // A class copied into the next school year keeps its label.
  const nomEtablissement = (id: number) => etablissements.find((e) => e.id === id)?.nom ?? "";
  const libellesClasses = libellesDistincts(
    classes,
    (c) => c.libelle,
    (c) => [c.anneeScolaire, nomEtablissement(c.etablissementId)],
  );
  const inscrits = lignes.filter((l) => l.inscrit);
  const lignesClasse = lignes.filter((l) => !l.externe);

  const basculer = (l: LigneInscription) =>
    ecrire(() =>
      l.inscrit ? depots.cours.desinscrire(coursId, l.etudiant.id) : depots.cours.inscrire(coursId, l.etudiant.id),
    );
  const toutInscrire = () =>
    ecrire(() =>
      depots.cours.remplacerInscriptions(
        coursId,
        lignesClasse.filter((l) => l.etudiant.statut === "actif").map((l) => l.etudiant.id),
      ),
    );
  const toutRetirer = () => ecrire(() => depots.cours.remplacerInscriptions(coursId, []));
  const ouvrirDialogue = async () => {
    setErreur(null);
    const autres = classes.filter((c) => c.id !== cours.cours.classeId);
    try {
      const listes = await Promise.all(autres.map((c) => depots.etudiants.listerParClasse(c.id)));
      const dejaInscrits = new Set(inscrits.map((l) => l.etudiant.id));
      setCandidats(
        autres.flatMap((c, i) =>
          (listes[i] ?? [])
            .filter((e) => !dejaInscrits.has(e.id))
            .map((etudiant) => ({ etudiant, classeLibelle: libellesClasses.get(c.id) ?? c.libelle })),
        ),
      );
    } catch (echec) {
      setErreur(`Échec de la modification des inscriptions : ${messageErreur(echec)}`);
    }
  };
  const ajouter = (ids: number[]) =>
    ecrire(
      async () => {
        for (const id of ids) await depots.cours.inscrire(coursId, id);
      },
      () => setCandidats(null),
    );

  return (
    <div style={{ display: "grid", gap: 16 }}>
      <AvisLecture erreur={chargement.erreur} />
      <div>
        <span className="lab">{`${cours.etablissementNom} \u00b7 ${cours.classeLibelle} \u00b7 ${cours.cours.semestre}`}</span>
        <h1 style={{ marginTop: 4 }}>{cours.cours.matiere}</h1>
      </div>
      {erreur !== null && candidats === null && (
        <Avis ton="attn" role="alert">
          {erreur}
        </Avis>
      )}
      <div className="duo">
        <Bloc
          plat
          titre={`Inscrits \u00b7 ${cours.cours.matiere}`}
          action={<div className="fin num">{`${inscrits.length} sur ${lignes.length}`}</div>}
        >
          <div style={{ display: "flex", gap: 8, padding: "12px 16px", borderBottom: "1px solid var(--trait2)" }}>
            <Bouton variante="sec" taille="xs" onClick={toutInscrire}>
              Tout inscrire
            </Bouton>
            <Bouton variante="sec" taille="xs" onClick={toutRetirer}>
              Tout retirer
            </Bouton>
            <Bouton variante="sec" taille="xs" style={{ marginLeft: "auto" }} onClick={ouvrirDialogue}>
              Ajouter un étudiant d'une autre classe
            </Bouton>
          </div>
          {lignes.map((l) => (
            <Coche key={l.etudiant.id} coche={l.inscrit} onClick={() => basculer(l)}>
              <span className="fin num" style={{ width: 24 }}>
                {l.etudiant.numero}
              </span>
              <span style={{ flex: 1, fontSize: 14 }}>
                <span style={{ fontWeight: 600 }}>{l.etudiant.nom}</span> {l.etudiant.prenom}
              </span>
              {l.etudiant.statut === "abandon" && <Badge ton="gris">Abandon</Badge>}
              {l.externe && <Badge ton="bleu">{libellesClasses.get(l.etudiant.classeId) ?? l.classeLibelle}</Badge>}
            </Coche>
          ))}
          <p className="fin" style={{ padding: 16, margin: 0 }}>
            Décocher un étudiant le retire de l'appel, des notes et des exports de ce cours seulement. Il reste dans la
            classe et dans les autres matières que vous lui donnez.
          </p>
        </Bloc>
        <RecapitulatifInscrits cours={cours} nbLignesClasse={lignesClasse.length} nbInscrits={inscrits.length} />
      </div>
      {candidats !== null && (
        <DialogueAutreClasse
          candidats={candidats}
          erreur={erreur}
          onFermer={() => setCandidats(null)}
          onAjouter={ajouter}
        />
      )}
    </div>
  );
}
