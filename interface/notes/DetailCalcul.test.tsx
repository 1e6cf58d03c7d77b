// @vitest-environment jsdom
import { cleanup, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { StatutPresence } from "@velmor/core/statutsPresence";
import { baseMigree } from "../test/donnees/baseDeTest";
import type { Depots } from "../donnees/creerDepots";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { DetailCalcul } from "./DetailCalcul";
import { afficherOnglet, appels, bloc, coursAvecEtudiants, evaluationDeTest } from "../test/notes/notesDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

function afficher(depots: Depots, cours: number, etudiantId: number) {
  afficherOnglet(depots, cours, (c) => (
    <>
      <DetailCalcul donnees={c.donnees} resultats={c.resultats} etudiantId={etudiantId} />
      <output aria-label="Chargé" />
    </>
  ));
}

const lignes = () =>
  Array.from(document.querySelectorAll(".addition .ln")).map((ln) => Array.from(ln.children).map((c) => c.textContent));
const regle = () => document.querySelector(".addition + p.fin")!.textContent;
const entrees = () =>
  Array.from(bloc("Bonus et malus consignés").querySelectorAll(".corps > div > div")).map((d) =>
    Array.from(d.children).map((c) => c.textContent),
  );

describe("DetailCalcul", () => {
  it("a student without a mark, a roll call or an event", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, ["Ana"]);
    await evaluationDeTest(depots, cours, "DS1");
    afficher(depots, cours, etudiants[0]!);
    expect((await screen.findByRole("heading", { level: 3 })).textContent).toBe("P-Ana Ana");
    expect(lignes()).toEqual([
      ["Moyenne des évaluations", "aucune note", "—"],
      ["Présence", "aucune séance", "—"],
      ["Bonus net", "0 évén.", "0,00"],
      ["CC final", "", "0,00"],
    ]);
    expect(document.querySelector(".addition .barre-tot + .ln.tot")).not.toBeNull();
    expect(regle()).toBe(
      "Présence sur 5,0 pts au prorata · retard = 0,50 séance · absence justifiée neutralisée · bonus borné à ±1,50.",
    );
    expect(bloc("Bonus et malus consignés").querySelector("p.note")!.textContent).toBe(
      "Aucun événement. Les bonus s'attribuent pendant l'appel (clic droit sur la tuile).",
    );
  });

  it("8.5 sessions credited out of 10, a net malus and the entries one by one", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, ["Ana"], {
      parametres: { justifieNeutralise: false, presenceMax: 6, retardCredit: 0.5, bonusNetMax: 2 },
    });
    const ana = etudiants[0]!;
    await evaluationDeTest(depots, cours, "DS1", 20, 2);
    const tp = await evaluationDeTest(depots, cours, "TP", 10, 1.5);
    await depots.notes.enregistrer(tp, ana, 6);
    const statuts: StatutPresence[] = [
      "present",
      "present",
      "present",
      "present",
      "present",
      "present",
      "present",
      "retard",
      "present",
      "justifie",
    ];
    await appels(
      depots,
      cours,
      statuts.map((s) => [[ana, s] as const]),
    );
    await depots.evenements.creer({
      coursId: cours,
      etudiantId: ana,
      seanceId: null,
      valeur: -0.25,
      motif: "Retard répété",
      date: "2025-10-03",
    });
    await depots.evenements.creer({
      coursId: cours,
      etudiantId: ana,
      seanceId: null,
      valeur: -0.5,
      motif: "",
      date: "2025-10-09",
    });
    await depots.evenements.creer({
      coursId: cours,
      etudiantId: ana,
      seanceId: null,
      valeur: 0.25,
      motif: "Participation",
      date: "2025-10-05",
    });
    afficher(depots, cours, ana);
    await screen.findByRole("heading", { level: 3 });
    // 6/10 on 20 = 12; 8.5/10 × 6 = 5.1 → 5; 12 + 5 − 0.5 = 16.5.
    expect(lignes()).toEqual([
      ["Moyenne des évaluations", "coef 1,5", "12,00"],
      ["Présence", "8,5/10 · 85 %", "+ 5,00"],
      ["Bonus net", "3 évén.", "\u2212 0,50"],
      ["CC final", "", "16,50"],
    ]);
    expect(regle()).toBe(
      "Présence sur 6,0 pts au prorata · retard = 0,50 séance · absence justifiée comptée absente · bonus borné à ±2,00.",
    );
    // Newest date first.
    expect(entrees()).toEqual([
      ["\u22120,50", "Sans motif9 oct."],
      ["+0,25", "Participation5 oct."],
      ["\u22120,25", "Retard répété3 oct."],
    ]);
    const valeurs = Array.from(bloc("Bonus et malus consignés").querySelectorAll<HTMLElement>("div.num"));
    expect(valeurs.map((v) => v.style.color)).toEqual(["var(--rouge)", "var(--vert)", "var(--rouge)"]);
    expect(bloc("Bonus et malus consignés").querySelector("span.fin")!.textContent).toBe("Sans motif");
  });

  it('credited sessions keep their quarters: "2,25/3", not "2,3/3"', async () => {
    const { depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, ["Ana"], { parametres: { retardCredit: 0.25 } });
    const ana = etudiants[0]!;
    await appels(depots, cours, [[[ana, "present"]], [[ana, "retard"]], [[ana, "present"]]]);
    afficher(depots, cours, ana);
    await screen.findByRole("heading", { level: 3 });
    // 2.25/3 = 0.75 of 5 points = 3.75.
    expect(lignes()[1]).toEqual(["Présence", "2,25/3 · 75 %", "+ 3,75"]);
  });

  it('a positive net bonus is written "+" then a space', async () => {
    const { depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, ["Ana"]);
    await depots.evenements.creer({
      coursId: cours,
      etudiantId: etudiants[0]!,
      seanceId: null,
      valeur: 3,
      motif: "Exposé",
      date: "2025-10-03",
    });
    afficher(depots, cours, etudiants[0]!);
    await screen.findByRole("heading", { level: 3 });
    expect(lignes()[2]).toEqual(["Bonus net", "1 évén.", "+ 1,50"]);
  });

  it("nothing for a student who is out of the course", async () => {
    const { depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, ["Ana"]);
    await depots.etudiants.changerStatut(etudiants[0]!, "abandon");
    afficher(depots, cours, etudiants[0]!);
    await screen.findByLabelText("Chargé");
    expect(document.querySelector("section.bloc")).toBeNull();
  });
});
