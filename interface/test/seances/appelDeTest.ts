// Test support of the roll call: a class, its course and one session, and
// the screen opened on it.
import { screen } from "@testing-library/react";
import type { StatutSeance } from "@velmor/core/modeles";
import { baseMigree, seanceDeTest } from "../donnees/baseDeTest";
import type { PiloteDeTest } from "../pilote";
import { afficher, coursAvecClasse } from "./seancesDeTest";

export const tuiles = () => Array.from(document.querySelectorAll<HTMLButtonElement>("button.tuile"));
export const tuile = (nom: string) => screen.getByRole("button", { name: new RegExp(`^P-${nom} ${nom}, `) });

export async function appelPret(pilote: PiloteDeTest, noms = ["Ana", "Ben", "Cyr"], statut: StatutSeance = "prevue") {
  const { base, depots } = await baseMigree(pilote);
  const c = await coursAvecClasse(depots, noms);
  const seance = await seanceDeTest(depots, c.cours, { date: "2025-10-06" }, statut);
  return { base, depots, ...c, seance };
}

export type AppelPret = Awaited<ReturnType<typeof appelPret>>;

export async function ouvrirAppel(p: AppelPret) {
  const utilisateur = await afficher(p.depots, `/cours/${p.cours}/appel/${encodeURIComponent(p.seance)}`);
  await screen.findByRole("button", { name: "Valider et ouvrir la fiche de séance" });
  return utilisateur;
}
