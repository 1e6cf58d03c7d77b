// @vitest-environment jsdom
// A class duplicated into the next school year keeps its label: every list
// that would show two identical lines says what tells them apart.
import { cleanup, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { Depots } from "../donnees/creerDepots";
import {
  baseMigree,
  classeDeTest,
  coursDeTest,
  etablissementDeTest,
  etudiantsDeTest,
} from "../test/donnees/baseDeTest";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { bloc } from "../test/ecranEnTest";
import { utiliserPilote } from "../test/pilote";
import { afficherApplication } from "../test/composition/applicationDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

// L2 Info A of 2025-2026 and its copy for 2026-2027, each with a course
// "Réseaux"; L3 Info has a "Réseaux" of the same semester and volume as the
// first one, and L2 Info A a course of its own.
async function anneeDupliquee(depots: Depots) {
  const etablissement = await etablissementDeTest(depots, "IUT Nord");
  const ancienne = await classeDeTest(depots, etablissement, "L2 Info A", "2025-2026");
  await etudiantsDeTest(depots, ancienne, ["Durand", "Martin"]);
  const nouvelle = await depots.classes.dupliquer(ancienne);
  const l3 = await classeDeTest(depots, etablissement, "L3 Info", "2025-2026");
  const cours = {
    reseauxAncien: await coursDeTest(depots, ancienne, "Réseaux"),
    reseauxNouveau: await coursDeTest(depots, nouvelle, "Réseaux", { semestre: "S1 2026-27" }),
    reseauxL3: await coursDeTest(depots, l3, "Réseaux"),
    systemes: await coursDeTest(depots, ancienne, "Systèmes"),
  };
  return { etablissement, ancienne, nouvelle, l3, cours };
}

async function afficher(depots: Depots, chemin: string) {
  afficherApplication(depots, { entrees: [chemin] });
  await waitFor(() => expect(document.querySelector("main h1")).not.toBeNull());
}

const textes = (selecteur: string, racine: ParentNode = document) =>
  Array.from(racine.querySelectorAll(selecteur)).map((e) => e.textContent);
const options = (nom: string) => textes("option", screen.getByLabelText(nom));

describe("a year duplicated into the next one", () => {
  it("the rail and the home table add the semester to look-alike courses", async () => {
    const { depots } = await baseMigree(pilote);
    await anneeDupliquee(depots);
    await afficher(depots, "/");
    const rail = textes("nav.rail .groupe:first-child button.item .fin").sort();
    expect(rail).toEqual(["L2 Info A", "L2 Info A \u00b7 S1 2025-26", "L2 Info A \u00b7 S1 2026-27", "L3 Info"]);
    const lignes = Array.from(document.querySelectorAll("main tbody tr")).map((tr) =>
      textes("td", tr).slice(0, 2).join(" | "),
    );
    expect(lignes.sort()).toEqual([
      "Réseaux | L2 Info A \u00b7 S1 2025-26",
      "Réseaux | L2 Info A \u00b7 S1 2026-27",
      "Réseaux | L3 Info",
      "Systèmes | L2 Info A",
    ]);
  });

  it("the course form names each class's school year, and each course to copy its class", async () => {
    const { depots } = await baseMigree(pilote);
    const { etablissement } = await anneeDupliquee(depots);
    await afficher(depots, `/cours/nouveau?etab=${etablissement}`);
    expect(options("Classe rattachée")).toEqual([
      "\u2014 choisir \u2014",
      "L2 Info A \u00b7 Licence 2 \u00b7 2025-2026",
      "L2 Info A \u00b7 Licence 2 \u00b7 2026-2027",
      "L3 Info \u00b7 Licence 2",
    ]);
    const copies = Array.from(bloc("Partir d'un cours existant").querySelectorAll(".coche")).map(
      (ligne) =>
        `${ligne.querySelector(":scope > div > div:first-child")!.textContent} | ${ligne.querySelector(".fin")!.textContent}`,
    );
    expect(copies.sort()).toEqual([
      "Réseaux | S1 2025-26 \u00b7 24 h \u00b7 L2 Info A",
      "Réseaux | S1 2025-26 \u00b7 24 h \u00b7 L3 Info",
      "Réseaux | S1 2026-27 \u00b7 24 h",
      "Systèmes | S1 2025-26 \u00b7 24 h",
    ]);
  });

  it('"Changer de classe" and "Reprendre une classe existante" name the school year', async () => {
    const { depots } = await baseMigree(pilote);
    const { ancienne } = await anneeDupliquee(depots);
    await afficher(depots, `/classes/${ancienne}/etudiants`);
    expect(options("Changer de classe")).toEqual([
      "L2 Info A \u00b7 2025-2026",
      "L2 Info A \u00b7 2026-2027",
      "L3 Info",
    ]);
    cleanup();
    reinitialiserEtatApplication();
    await afficher(depots, "/classes/nouvelle");
    const titres = Array.from(bloc("Reprendre une classe existante").querySelectorAll(".coche")).map(
      (ligne) => ligne.querySelector(":scope > div > div:first-child")!.textContent,
    );
    expect(titres).toEqual(["L2 Info A \u00b7 2025-2026", "L2 Info A \u00b7 2026-2027", "L3 Info"]);
  });
});
