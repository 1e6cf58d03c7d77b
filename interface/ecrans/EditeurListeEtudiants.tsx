import { useEffect, useId, useMemo, useRef, useState } from "react";
import type { LigneListe } from "@velmor/core/listeCollee";
import type { Classe, Etudiant } from "@velmor/core/modeles";
import { texteNormalise } from "@velmor/core/texteNormalise";
import { useDepots } from "../donnees/ContexteDepots";
import { formaterNumero } from "../donnees/depots/DepotEtudiants";
import { AvisLecture } from "../fondation/AvisLecture";
import { Avis } from "../fondation/kit/Avis";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { Touche } from "../fondation/kit/Touche";
import { Vide } from "../fondation/kit/Vide";
import { useAction } from "../fondation/useAction";
import { useChargement } from "../fondation/useChargement";
import { useDernier } from "../fondation/useDernier";
import { useEtatApplication } from "../fondation/useEtatApplication";
import { DialogueCollerListe } from "./DialogueCollerListe";
import type { ActionsLigneEtudiant } from "./LigneEtudiant";
import { LigneSaisie } from "./LigneSaisie";
import { compterActifs, etudiantsAffiches, etudiantVide, formesDeRecherche, prochainNumero } from "./listeEtudiants";
import { TableEtudiants } from "./TableEtudiants";
import type { ValeursSaisie } from "./listeEtudiants";

export interface ProprietesEditeurListeEtudiants {
  classe: Classe;
  embarque?: boolean;
  onEffectifChange?: (actifs: number) => void;
}

const aucunEtudiant: Etudiant[] = [];

// Blank once its invisible characters are gone, a name is no name.
const sansBlancs = (v: ValeursSaisie) => ({
  nom: texteNormalise(v.nom).trim(),
  prenom: texteNormalise(v.prenom).trim(),
  matricule: texteNormalise(v.matricule).trim(),
});

export function EditeurListeEtudiants({ classe, embarque = false, onEffectifChange }: ProprietesEditeurListeEtudiants) {
  const depots = useDepots();
  const rafraichir = useEtatApplication((e) => e.rafraichir);
  const action = useAction();
  // Which control the last failure belongs to: an addition's is shown under
  // the entry row, at the bottom of a long list, where the teacher typed.
  const [depuisSaisie, setDepuisSaisie] = useState(false);
  const idEchecSaisie = useId();
  const [recherche, setRecherche] = useState("");
  const [edition, setEdition] = useState<{ id: number; valeurs: ValeursSaisie } | null>(null);
  const [entree, setEntree] = useState<ValeursSaisie>(etudiantVide);
  const [dialogue, setDialogue] = useState(false);
  const [arme, setArme] = useState<number | null>(null);
  const nomEntree = useRef<HTMLInputElement>(null);
  const signaler = useDernier(onEffectifChange);

  // The entry row shows the number the repository will give, which skips
  // the numbers of deleted students. A failed reload keeps the list shown.
  const chargement = useChargement(async () => {
    const [liste, numero] = await Promise.all([
      depots.etudiants.listerParClasse(classe.id),
      depots.etudiants.prochainNumero(classe.id),
    ]);
    return { classeId: classe.id, liste, numero };
  }, [depots, classe.id]);
  // Another class's list, kept while this one is read, is not this one's.
  const donnees = chargement.donnees?.classeId === classe.id ? chargement.donnees : null;
  const etudiants = donnees?.liste ?? aucunEtudiant;
  const suivant = donnees?.numero ?? null;
  const recharger = chargement.recharger;
  const lu = donnees !== null;

  useEffect(() => {
    if (donnees) signaler.current?.(compterActifs(donnees.liste));
  }, [donnees, signaler]);

  // Embedded, the editor is a step of its own: typing starts in the entry row.
  useEffect(() => {
    if (embarque && lu) nomEntree.current?.focus();
  }, [embarque, lu]);

  const ajouter = () => {
    const valeurs = sansBlancs(entree);
    if (valeurs.nom === "") return;
    void action.executer(async () => {
      setDepuisSaisie(true);
      await depots.etudiants.creer(classe.id, { ...valeurs, email: "" });
      setEntree(etudiantVide);
      await recharger();
      await rafraichir(depots);
      nomEntree.current?.focus();
    });
  };

  const enregistrerEdition = () => {
    const courant = edition && etudiants.find((e) => e.id === edition.id);
    if (!edition || !courant) return;
    const valeurs = sansBlancs(edition.valeurs);
    void action.executer(async () => {
      setDepuisSaisie(false);
      // A blank name keeps the stored one; the e-mail is never edited here.
      await depots.etudiants.mettreAJour(courant.id, {
        ...valeurs,
        nom: valeurs.nom || courant.nom,
        email: courant.email,
      });
      setEdition(null);
      await recharger();
    });
  };

  const basculerStatut = (e: Etudiant) =>
    action.executer(async () => {
      setDepuisSaisie(false);
      await depots.etudiants.changerStatut(e.id, e.statut === "actif" ? "abandon" : "actif");
      await recharger();
      await rafraichir(depots);
    });

  // Two clicks: the first only arms the button, the second deletes.
  const supprimer = (e: Etudiant) => {
    if (arme !== e.id) {
      setArme(e.id);
      return;
    }
    setArme(null);
    void action.executer(async () => {
      setDepuisSaisie(false);
      await depots.etudiants.supprimer(e.id);
      await recharger();
      await rafraichir(depots);
    });
  };

  const coller = (lignes: LigneListe[]) =>
    action.executer(async () => {
      setDepuisSaisie(false);
      await depots.etudiants.creerPlusieurs(
        classe.id,
        lignes.map((l) => ({ nom: l.nom, prenom: l.prenom, matricule: l.matricule, email: "" })),
      );
      setDialogue(false);
      await recharger();
      await rafraichir(depots);
    });

  // Every row gets the same handlers; they reach this render's state through a ref.
  const courant = useDernier({ enregistrerEdition, basculerStatut, supprimer });
  const actions = useMemo<ActionsLigneEtudiant>(
    () => ({
      onModifier: (e) => setEdition({ id: e.id, valeurs: { nom: e.nom, prenom: e.prenom, matricule: e.matricule } }),
      onEdition: (id, valeurs) => setEdition({ id, valeurs }),
      onEnregistrer: () => courant.current.enregistrerEdition(),
      onStatut: (e) => void courant.current.basculerStatut(e),
      onSupprimer: (e) => courant.current.supprimer(e),
      onDesarmer: (id) => setArme((a) => (a === id ? null : a)),
    }),
    [courant],
  );
  const cherche = recherche !== "";
  const formes = useMemo(() => (cherche ? formesDeRecherche(etudiants) : undefined), [etudiants, cherche]);
  const affiches = useMemo(() => etudiantsAffiches(etudiants, recherche, formes), [etudiants, recherche, formes]);

  const actifs = compterActifs(etudiants);
  const echec = action.erreur === null ? null : `Échec de l'opération : ${action.erreur}`;
  const echecSaisie = depuisSaisie ? echec : null;
  // Until a first read lands there is no list to draw, empty or not.
  const contenu = !lu ? (
    chargement.erreur !== null && (
      <Avis ton="attn" role="alert">
        Échec du chargement de la liste des étudiants : {chargement.erreur}
      </Avis>
    )
  ) : (
    <>
      <AvisLecture erreur={chargement.erreur} style={{ marginBottom: 12 }} />
      <div style={{ display: "flex", gap: 8, marginBottom: 12, alignItems: "center" }}>
        <input
          className="inp"
          style={{ maxWidth: 240 }}
          placeholder="Rechercher un étudiant"
          aria-label="Rechercher un étudiant"
          value={recherche}
          onChange={(e) => setRecherche(e.target.value)}
        />
        <div className="fin num">
          {actifs} actifs · {etudiants.length - actifs} abandons
        </div>
        <Bouton taille="xs" style={{ marginLeft: "auto" }} onClick={() => setDialogue(true)}>
          Coller une liste
        </Bouton>
      </div>
      {etudiants.length === 0 && (
        <Vide
          titre="Aucun étudiant dans cette classe"
          texte="Collez la liste reçue par mail, ou saisissez-les un par un ci-dessous. Vous ne la retaperez plus jamais : elle servira à tous les cours de cette classe et se dupliquera au semestre suivant."
          action={
            <Bouton variante="pri" onClick={() => setDialogue(true)}>
              Coller une liste
            </Bouton>
          }
        />
      )}
      <div className="defile-x liste-etudiants">
        <TableEtudiants
          etudiants={affiches}
          edition={edition}
          arme={arme}
          actions={actions}
          saisie={
            <LigneSaisie
              numero={suivant === null ? prochainNumero(etudiants) : formaterNumero(suivant)}
              rang={affiches.length + 2}
              valeurs={entree}
              occupe={action.enCours}
              refNom={nomEntree}
              idEchec={echecSaisie === null ? undefined : idEchecSaisie}
              onChange={setEntree}
              onAjouter={ajouter}
            />
          }
          pied={
            echecSaisie !== null && (
              <tfoot>
                <tr>
                  <td colSpan={6}>
                    <Avis ton="attn" id={idEchecSaisie}>
                      {echecSaisie}
                    </Avis>
                  </td>
                </tr>
              </tfoot>
            )
          }
        />
      </div>
      {echec !== null && echecSaisie === null && (
        <Avis ton="attn" style={{ marginTop: 12 }}>
          {echec}
        </Avis>
      )}
      <p className="fin" style={{ marginTop: 12 }}>
        La ligne du bas reste toujours disponible : tapez, <Touche>↵</Touche>, la ligne se vide et le curseur revient au
        nom. Marquer « abandon » retire l'étudiant des calculs sans effacer son historique ; « Supprimer » efface tout
        (deux clics), et son numéro n'est jamais réattribué.
      </p>
      {dialogue && (
        <DialogueCollerListe
          classeLibelle={classe.libelle}
          existants={etudiants}
          onFermer={() => setDialogue(false)}
          onValider={(lignes) => void coller(lignes)}
        />
      )}
    </>
  );

  if (embarque) return contenu;
  return (
    <Bloc plat>
      <div style={{ padding: 16 }}>{contenu}</div>
    </Bloc>
  );
}
