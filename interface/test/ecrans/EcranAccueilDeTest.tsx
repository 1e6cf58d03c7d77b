// Test support of the home screen: the store filled from a real data file,
// the screen in an in-memory router beside a probe of the current path.
import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useLocation } from "react-router-dom";
import { FournisseurDepots } from "../../donnees/ContexteDepots";
import type { Depots } from "../../donnees/creerDepots";
import { classeDeTest, etudiantsDeTest } from "../donnees/baseDeTest";
import { useEtatApplication } from "../../fondation/useEtatApplication";
import { EcranAccueil } from "../../ecrans/EcranAccueil";
import { Routeur } from "../../fondation/Routeur";

export const jourUtc = (decalage: number) => new Date(Date.now() + decalage * 86_400_000).toISOString().slice(0, 10);

function Lieu() {
  return <output aria-label="Lieu">{useLocation().pathname}</output>;
}

export async function afficherAccueil(depots: Depots) {
  await useEtatApplication.getState().rafraichir(depots);
  return rendreAccueil(depots);
}

export function rendreAccueil(depots: Depots) {
  const utilisateur = userEvent.setup();
  render(
    <FournisseurDepots depots={depots}>
      <Routeur>
        <EcranAccueil />
        <Lieu />
      </Routeur>
    </FournisseurDepots>,
  );
  return utilisateur;
}

// The real repositories; `repondu` settles once the screen's request for the
// next planned session has had its answer, whatever it was.
export function observerProchaine(depots: Depots) {
  let signaler = () => {};
  const repondu = new Promise<void>((r) => (signaler = r));
  const seances = Object.create(depots.seances) as Depots["seances"];
  seances.prochainePrevue = () => depots.seances.prochainePrevue().finally(signaler);
  return { depots: { ...depots, seances }, repondu };
}

export const lieu = () => screen.getByLabelText("Lieu").textContent;

export const bloc = (titre: string): HTMLElement =>
  Array.from(document.querySelectorAll<HTMLElement>("section.bloc")).find(
    (b) => b.querySelector("header .lab")?.textContent === titre,
  )!;

export function creerCours(
  depots: Depots,
  classeId: number,
  matiere: string,
  volumeHorairePrevu: number,
  inscrireTous = true,
) {
  return depots.cours.creer({
    classeId,
    matiere,
    semestre: "S1 2025-26",
    volumeHorairePrevu,
    parametres: {},
    chapitres: [],
    inscrireTous,
  });
}

export async function classeAvecEtudiants(depots: Depots, etablissementId: number, libelle: string) {
  const classe = await classeDeTest(depots, etablissementId, libelle);
  await etudiantsDeTest(depots, classe, ["Durand", "Martin"]);
  return classe;
}
