// @vitest-environment jsdom
import { existsSync, mkdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { cleanup, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { inspecterFichier } from "../donnees/BaseDonnees";
import {
  classeDeTest,
  coursDeTest,
  etablissementDeTest,
  etudiantsDeTest,
  seanceDeTest,
} from "../test/donnees/baseDeTest";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { remplacerRechargement } from "../stockage/rechargerPage";
import { formaterTaille } from "../stockage/taille";
import { utiliserPilote } from "../test/pilote";
import { afficherReglages, bloc, bouton, compterRechargements, fichierReglages } from "../test/reglages/reglagesDeTest";

const pilote = utiliserPilote();
const pointeur = () => join(pilote.dossierApplication, "emplacement-velmor.txt");
const emplacement = () => screen.getByLabelText("Emplacement de velmor.db") as HTMLInputElement;
const titres = (colonne: Element) =>
  Array.from(colonne.querySelectorAll("section.bloc > header > .lab")).map((l) => l.textContent);

beforeEach(async () => {
  reinitialiserEtatApplication();
  await pilote.demandesDialogues();
});
afterEach(() => {
  cleanup();
  remplacerRechargement(null);
});

describe("the screen's layout", () => {
  it("shows the title, the two columns and the data file's place, size and counts", async () => {
    const { depots, maintenance, chemin } = await fichierReglages(pilote);
    const nord = await etablissementDeTest(depots, "IUT Nord");
    await etablissementDeTest(depots, "Lycée Sud");
    const classe = await classeDeTest(depots, nord);
    await etudiantsDeTest(depots, classe, ["Durand", "Martin"]);
    await seanceDeTest(depots, await coursDeTest(depots, classe));
    afficherReglages(depots, maintenance);

    const ligne = await screen.findByText(/établissements · /);
    expect(ligne.className).toBe("fin");
    expect(ligne.textContent).toBe(
      `${formaterTaille(statSync(chemin).size)} · 2 établissements · 1 cours · 2 étudiants · 1 séance`,
    );
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Réglages et sauvegarde");
    const [gauche, droite] = Array.from(document.querySelectorAll(".duo > div")) as HTMLElement[];
    expect(titres(gauche!)).toEqual(["Fichier de données", "Copies de sécurité"]);
    expect(titres(droite!)).toEqual(["Appareil mobile", "Confidentialité"]);
    expect([droite!.style.position, droite!.style.top]).toEqual(["sticky", "16px"]);

    expect([emplacement().value, emplacement().readOnly, emplacement().className]).toEqual([chemin, true, "inp num"]);
    expect(bloc("Fichier de données").querySelector(".champ > .lab")!.textContent).toBe("Emplacement de velmor.db");
    expect(bloc("Fichier de données").querySelector(".avis.attn")!.textContent).toBe(
      "Sauvegarder = copier ce fichier. Si vous le placez dans un dossier synchronisé (Drive, iCloud), n'ouvrez l'application que sur une machine à la fois : un verrou vous avertira, mais deux écritures simultanées peuvent corrompre la base. Le déplacement laisse l'ancien fichier en place, par sécurité — supprimez-le vous-même une fois rassuré.",
    );
    expect(bloc("Appareil mobile").querySelector("p.note")!.textContent).toBe(
      "Le téléphone ne sert qu'à l'appel. Envoyez-lui vos classes en début de semestre ; après chaque cours, versez la séance reçue au velmor.",
    );
    expect(
      Array.from(bloc("Appareil mobile").querySelectorAll("button")).map((b) => [b.textContent, b.className]),
    ).toEqual([
      ["Exporter les classes vers le téléphone", "b pri bloc-large"],
      ["Scanner un QR du téléphone…", "b sec bloc-large"],
      ["Importer une séance (.pack)", "b sec bloc-large"],
    ]);
    expect(bloc("Confidentialité").textContent).toBe(
      "ConfidentialitéAucune donnée ne quitte cet appareil. Les noms d'étudiants et les absences sont des données personnelles : supprimez une classe archivée dès qu'elle ne vous sert plus.",
    );
    expect(document.body.textContent).not.toMatch(/[\u00a0\u202f\u2019]/);
  });

  it("names one establishment without s", async () => {
    const { depots, maintenance } = await fichierReglages(pilote);
    await etablissementDeTest(depots);
    afficherReglages(depots, maintenance);
    expect((await screen.findByText(/ établissement · /)).textContent).toMatch(
      / · 1 établissement · 0 cours · 0 étudiant · 0 séance$/,
    );
  });
});

describe('the "Déplacer…" button', () => {
  it("writes the file where the save dialog says, remembers the place and reloads", async () => {
    const { depots, maintenance } = await fichierReglages(pilote);
    await etudiantsDeTest(depots, await classeDeTest(depots, await etablissementDeTest(depots)), ["Durand", "Martin"]);
    const dossier = join(pilote.dossier, "ailleurs");
    mkdirSync(dossier);
    const cible = join(dossier, "velmor.db");
    const rechargements = compterRechargements();
    const utilisateur = afficherReglages(depots, maintenance);
    await screen.findByText(/ · 2 étudiants · /);

    await pilote.repondreDialogues(cible);
    await utilisateur.click(bouton("Déplacer…"));
    await waitFor(() => expect(rechargements.nombre()).toBe(1));
    expect(await pilote.demandesDialogues()).toEqual([
      { kind: "save", name: "velmor.db", folder: null, filters: [{ name: "Base Velmor", extensions: ["db"] }] },
    ]);
    expect(readFileSync(pointeur(), "utf8")).toBe(cible);
    expect((await inspecterFichier(cible))?.etudiants).toBe(2);
  });

  it.each([
    ["a cancelled dialog", null, null],
    [
      "the open file itself",
      "ouverte",
      "Échec : Ce fichier est la base ouverte elle-même : choisissez un autre emplacement. Rien n'a été modifié.",
    ],
  ])("%s changes nothing", async (_cas, reponse, echec) => {
    const { depots, maintenance, chemin } = await fichierReglages(pilote);
    const avant = existsSync(pointeur()) ? readFileSync(pointeur(), "utf8") : null;
    const rechargements = compterRechargements();
    const utilisateur = afficherReglages(depots, maintenance);
    await screen.findByText(/ séances?$/);

    await pilote.repondreDialogues(reponse === null ? null : chemin);
    await utilisateur.click(bouton("Déplacer…"));
    await waitFor(() => expect(bouton("Déplacer…").disabled).toBe(false));
    expect(await pilote.demandesDialogues()).toHaveLength(1);
    expect(bloc("Copies de sécurité").querySelector(".avis.attn")?.textContent ?? null).toBe(echec);
    expect(rechargements.nombre()).toBe(0);
    expect(existsSync(pointeur()) ? readFileSync(pointeur(), "utf8") : null).toBe(avant);
    expect(await depots.reglages.obtenir("sauvegarde.frequence")).toBeNull();
  });
  it("once refused, lets a failure of the copies panel's loading show again after the refusal is cleared", async () => {
    const fichier = await fichierReglages(pilote);
    // The copies folder cannot be listed; the database and the file stay fine.
    const maintenance = {
      ...fichier.maintenance,
      listerSauvegardes: () => Promise.reject(new Error("liste des copies illisible")),
    };
    const avis = () => bloc("Copies de sécurité").querySelector(".avis.attn")?.textContent ?? null;
    const utilisateur = afficherReglages(fichier.depots, maintenance);
    await waitFor(() => expect(avis()).toBe("Échec : liste des copies illisible"));

    await pilote.repondreDialogues(fichier.chemin);
    await utilisateur.click(bouton("Déplacer…"));
    await waitFor(() =>
      expect(avis()).toBe(
        "Échec : Ce fichier est la base ouverte elle-même : choisissez un autre emplacement. Rien n'a été modifié.",
      ),
    );
    // A task that succeeds clears the refusal: the loading's failure is still there.
    await utilisateur.click(bouton("Jamais"));
    await waitFor(() => expect(avis()).toBe("Échec : liste des copies illisible"));
    expect(await fichier.depots.reglages.obtenir("sauvegarde.frequence")).toBe("jamais");
  });
});
