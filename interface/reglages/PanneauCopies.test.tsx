// @vitest-environment jsdom
import { copyFileSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { cleanup, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { remplacerHorloge } from "@velmor/core/horloge";
import { inspecterFichier } from "../donnees/BaseDonnees";
import { classeDeTest, etablissementDeTest, etudiantsDeTest } from "../test/donnees/baseDeTest";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { baseDansDossierNeuf } from "../test/stockage/donneesDeTest";
import { lireNoteRestauration } from "../stockage/noteRestauration";
import { remplacerRechargement } from "../stockage/rechargerPage";
import { TransportDeTest } from "../test/stockage/TransportDeTest";
import { sauvegarder } from "../stockage/sauvegardes";
import { formaterTaille } from "../stockage/taille";
import { utiliserPilote } from "../test/pilote";
import {
  afficherReglages,
  bloc,
  bouton,
  compterRechargements,
  fichierReglages,
  inspectionsRetenues,
  lignesCopies,
} from "../test/reglages/reglagesDeTest";
import type { FichierReglages } from "../test/reglages/reglagesDeTest";
import { formaterModification } from "./textesReglages";

const pilote = utiliserPilote();

const pressee = (nom: string) => bouton(nom).getAttribute("aria-pressed");
const noteCopies = () => bloc("Copies de sécurité").querySelector("p.note")?.textContent;
const chargee = () => screen.findByText(/ · \d+ séances?$/);
const aLaSeconde = (seconde: number) => remplacerHorloge(() => new Date(Date.UTC(2025, 9, 6, 8, 0, seconde)));

beforeEach(() => reinitialiserEtatApplication());
afterEach(() => {
  cleanup();
  remplacerHorloge(null);
  remplacerRechargement(null);
});

async function avecEtudiants(noms: readonly string[]): Promise<FichierReglages & { classe: number }> {
  const fichier = await fichierReglages(pilote);
  const classe = await classeDeTest(fichier.depots, await etablissementDeTest(fichier.depots));
  await etudiantsDeTest(fichier.depots, classe, noms);
  return { ...fichier, classe };
}

function ligneAttendue(chemin: string, contenu: string, action = "Restaurer") {
  const statut = statSync(chemin);
  return [
    chemin.slice(chemin.lastIndexOf("/") + 1),
    contenu,
    formaterTaille(statut.size),
    formaterModification(statut.mtime),
    action,
  ];
}

describe("the automatic copy", () => {
  it('with no copy and the choice "Jamais", says the first copy waits for the button', async () => {
    const { depots, maintenance } = await fichierReglages(pilote);
    await depots.reglages.definir("sauvegarde.frequence", "jamais");
    afficherReglages(depots, maintenance);
    await waitFor(() => expect(pressee("Jamais")).toBe("true"));
    expect(pressee("À chaque fermeture")).toBe("false");
    expect(noteCopies()).toBe(
      "Aucune copie pour l'instant. La première sera créée quand vous cliquerez sur « Copier maintenant ».",
    );
    expect(document.querySelector("table")).toBeNull();
    expect(bloc("Copies de sécurité").querySelector("p.fin")!.textContent).toBe(
      "Rotation sur les 10 dernières copies, dans le dossier « sauvegardes » à côté de velmor.db. Restaurer crée d'abord une copie de l'état actuel : rien n'est perdu.",
    );
  });

  it('an unknown stored text leaves "À chaque fermeture" chosen; a click stores the choice at once', async () => {
    const { depots, maintenance } = await fichierReglages(pilote);
    await depots.reglages.definir("sauvegarde.frequence", "hebdomadaire");
    const utilisateur = afficherReglages(depots, maintenance);
    await chargee();
    expect(frequencesAffichees()).toEqual([
      ["À chaque fermeture", "true"],
      ["Une fois par jour", "false"],
      ["Jamais", "false"],
    ]);
    expect(noteCopies()).toBe("Aucune copie pour l'instant. La première sera créée à la prochaine fermeture.");

    await utilisateur.click(bouton("Une fois par jour"));
    await waitFor(() => expect(pressee("Une fois par jour")).toBe("true"));
    expect(await depots.reglages.obtenir("sauvegarde.frequence")).toBe("quotidienne");
    expect(noteCopies()).toBe(
      "Aucune copie pour l'instant. La première sera créée au prochain lancement de la journée.",
    );
  });
});

function frequencesAffichees() {
  return Array.from(bloc("Copies de sécurité").querySelectorAll(".pastilles > button")).map((b) => [
    b.textContent,
    b.getAttribute("aria-pressed"),
  ]);
}

describe('the "Copier maintenant" button', () => {
  it("makes a copy, names it, and lists it while the other copies keep their contents", async () => {
    const fichier = await avecEtudiants(["Durand"]);
    aLaSeconde(0);
    const ancienne = await sauvegarder(fichier.base, fichier.chemin);
    await etudiantsDeTest(fichier.depots, fichier.classe, ["Martin", "Petit"]);
    aLaSeconde(30);
    const retenues = inspectionsRetenues(fichier.maintenance);
    const utilisateur = afficherReglages(fichier.depots, retenues.service);

    await waitFor(() => expect(lignesCopies()).toEqual([ligneAttendue(ancienne, "…")]));
    retenues.relacher();
    const contenuAncien = "1 étud. · 0 cours · 0 séances · 0 notes";
    await waitFor(() => expect(lignesCopies()).toEqual([ligneAttendue(ancienne, contenuAncien)]));

    retenues.retenir();
    await utilisateur.click(bouton("Copier maintenant"));
    const nouvelle = join(fichier.dossier, "sauvegardes", "velmor-2025-10-06-080030.db");
    await screen.findByText(`Copie enregistrée : ${nouvelle}`);
    await waitFor(() =>
      expect(lignesCopies()).toEqual([ligneAttendue(nouvelle, "…"), ligneAttendue(ancienne, contenuAncien)]),
    );
    expect(bouton("Copie…").disabled).toBe(true);
    expect(bouton("Déplacer…").disabled).toBe(true);

    retenues.relacher();
    await waitFor(() => expect(bouton("Copier maintenant").disabled).toBe(false));
    expect(lignesCopies()).toEqual([
      ligneAttendue(nouvelle, "3 étud. · 0 cours · 0 séances · 0 notes"),
      ligneAttendue(ancienne, contenuAncien),
    ]);
    expect(screen.getByText(`Copie enregistrée : ${nouvelle}`).closest(".avis")!.className).toBe("avis ok");
  });
});

describe("the first loading", () => {
  it("says its failure in the copies panel instead of passing for an empty list", async () => {
    const fichier = await fichierReglages(pilote);
    await fichier.base.fermer();
    afficherReglages(fichier.depots, fichier.maintenance);
    const avis = await screen.findByText(/^Échec : /);
    expect(avis.textContent).toBe("Échec : attempted to acquire a connection on a closed pool");
    expect(bloc("Copies de sécurité").contains(avis)).toBe(true);
    expect(avis.closest(".avis")!.className).toBe("avis attn");
    expect(noteCopies()).toBeUndefined();
  });
});

const litteral = (texte: string) => texte.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

// A file where the folder should be: neither a copy nor the probe can be
// written inside, whoever runs the test (root ignores the mode bits).
async function dossierBouche() {
  const fichier = await fichierReglages(pilote);
  const dossier = join(fichier.dossier, "sauvegardes");
  writeFileSync(dossier, "pas un dossier");
  return { ...fichier, dossierCopies: dossier };
}

describe("a backups folder that cannot be written", () => {
  it.each([
    ["fermeture", "aucune copie ne sera faite à la fermeture"],
    ["quotidienne", "aucune copie ne sera faite au lancement de la journée"],
    ["jamais", "« Copier maintenant » ne pourra pas en faire"],
  ])('with the choice "%s", says so instead of promising a first copy', async (frequence, suite) => {
    const fichier = await dossierBouche();
    await fichier.depots.reglages.definir("sauvegarde.frequence", frequence);
    afficherReglages(fichier.depots, fichier.maintenance);
    await chargee();
    const avis = within(bloc("Copies de sécurité")).getByText(/^Le dossier des copies/);
    expect(avis.textContent).toBe(
      `Le dossier des copies (${fichier.dossierCopies}) ne peut pas être écrit : ${suite}. ` +
        "Rendez-le accessible en écriture, ou déplacez le fichier de données.",
    );
    expect(avis.closest(".avis")!.className).toBe("avis attn");
    expect(noteCopies()).toBeUndefined();
    expect(screen.queryByText(/^Échec : /)).toBeNull();
    // The probe leaves nothing behind.
    expect(readdirSync(fichier.dossier).filter((n) => n.startsWith(".velmor-"))).toEqual([]);
  });

  it('"Copier maintenant" fails with the French cause first and the host\'s text as detail, writing nothing', async () => {
    const fichier = await dossierBouche();
    const utilisateur = afficherReglages(fichier.depots, fichier.maintenance);
    await chargee();
    const avant = readdirSync(fichier.dossier).sort();
    await utilisateur.click(bouton("Copier maintenant"));
    const avis = await screen.findByText(/^Échec : /);
    expect(avis.textContent).toMatch(
      new RegExp(
        `^Échec : Le dossier des copies \\(${litteral(fichier.dossierCopies)}\\) ne peut pas être écrit : ` +
          "aucune copie n'a été faite\\. Détail : \\S.*\\(os error 20\\)$",
      ),
    );
    expect(screen.queryByText(/^Copie enregistrée/)).toBeNull();
    expect(readdirSync(fichier.dossier).sort()).toEqual(avant);
    expect(statSync(fichier.dossierCopies).isFile()).toBe(true);
  });

  it("a folder not made yet is probed through its parent: the usual text, and nothing left behind", async () => {
    const fichier = await fichierReglages(pilote);
    afficherReglages(fichier.depots, fichier.maintenance);
    await chargee();
    expect(noteCopies()).toBe("Aucune copie pour l'instant. La première sera créée à la prochaine fermeture.");
    expect(screen.queryByText(/^Le dossier des copies/)).toBeNull();
    expect(readdirSync(fichier.dossier).filter((n) => n.startsWith(".velmor-"))).toEqual([]);
  });
});

describe("restoring a copy", () => {
  it("arms on the first click, disarms on leaving, restores and reloads on the second", async () => {
    const fichier = await avecEtudiants(["Durand"]);
    aLaSeconde(0);
    await sauvegarder(fichier.base, fichier.chemin);
    await etudiantsDeTest(fichier.depots, fichier.classe, ["Martin", "Petit"]);
    aLaSeconde(5);
    const rechargements = compterRechargements();
    const utilisateur = afficherReglages(fichier.depots, fichier.maintenance);
    await screen.findByText("1 étud. · 0 cours · 0 séances · 0 notes");

    await utilisateur.click(bouton("Restaurer"));
    expect(bouton("Écraser l'état actuel ?").style.color).toBe("var(--rouge)");
    await utilisateur.click(screen.getByRole("heading", { level: 1 }));
    expect(bouton("Restaurer").style.color).toBe("");

    await utilisateur.click(bouton("Restaurer"));
    await utilisateur.click(bouton("Écraser l'état actuel ?"));
    await waitFor(() => expect(rechargements.nombre()).toBe(1));
    expect(bouton("Restaurer")).toBeTruthy();
    expect(await inspecterFichier(fichier.chemin)).toEqual({ etudiants: 1, cours: 0, seances: 0, notes: 0 });
    const dossier = join(fichier.dossier, "sauvegardes");
    expect(readdirSync(dossier).sort()).toEqual(["velmor-2025-10-06-080000.db", "velmor-2025-10-06-080005.db"]);
    expect((await inspecterFichier(join(dossier, "velmor-2025-10-06-080005.db")))?.etudiants).toBe(3);
  });

  it("back from the reload, the settings screen says which copy was restored", async () => {
    const fichier = await avecEtudiants(["Durand"]);
    aLaSeconde(0);
    const copie = await sauvegarder(fichier.base, fichier.chemin);
    aLaSeconde(5);
    const rechargements = compterRechargements();
    const utilisateur = afficherReglages(fichier.depots, fichier.maintenance);
    await screen.findByText("1 étud. · 0 cours · 0 séances · 0 notes");
    await utilisateur.click(bouton("Restaurer"));
    await utilisateur.click(bouton("Écraser l'état actuel ?"));
    await waitFor(() => expect(rechargements.nombre()).toBe(1));

    // What the start-up of the reloaded page reads, once.
    const note = lireNoteRestauration();
    expect(note).toBe(`Copie du ${formaterModification(statSync(copie).mtime)} restaurée.`);
    expect(lireNoteRestauration()).toBeNull();
    cleanup();
    const reouvert = await fichierReglages(pilote);
    afficherReglages(reouvert.depots, reouvert.maintenance, { pathname: "/reglages", state: { restauree: note } });
    expect(screen.getByText(note!).closest(".avis")!.className).toBe("avis ok");
    expect(bloc("Copies de sécurité").contains(screen.getByText(note!))).toBe(true);
  });

  it("an empty copy reads Vide and asks again; an unreadable one reads illisible and is refused", async () => {
    const fichier = await avecEtudiants(["Durand"]);
    const vide = await baseDansDossierNeuf(pilote);
    const dossier = join(fichier.dossier, "sauvegardes");
    const copieVide = await sauvegarder(vide.base, vide.chemin);
    await vide.base.fermer();
    await sauvegarder(fichier.base, fichier.chemin);
    copyFileSync(copieVide, join(dossier, "velmor-2099-01-01-000000.db"));
    writeFileSync(join(dossier, "velmor-2098-01-01-000000.db"), "pas une base");
    const rechargements = compterRechargements();
    const utilisateur = afficherReglages(fichier.depots, fichier.maintenance);

    await screen.findByText("Vide");
    const [lignes, cellules] = [lignesCopies(), Array.from(document.querySelectorAll("tbody tr td:nth-child(2)"))];
    expect(lignes.map((l) => l[1])).toEqual(["Vide", "illisible", "1 étud. · 0 cours · 0 séances · 0 notes"]);
    expect(cellules.map((td) => [td.className, (td as HTMLElement).style.color])).toEqual([
      ["lab", "var(--rouge)"],
      ["fin", "var(--rouge)"],
      ["fin", ""],
    ]);

    const [boutonVide, boutonIllisible] = within(document.querySelector("tbody")!).getAllByRole("button");
    await utilisateur.click(boutonVide!);
    expect(boutonVide!.textContent).toBe("Restaurer une copie VIDE ?");
    await utilisateur.click(boutonIllisible!);
    expect([boutonVide!.textContent, boutonIllisible!.textContent]).toEqual(["Restaurer", "Écraser l'état actuel ?"]);
    await utilisateur.click(boutonIllisible!);
    await screen.findByText("Échec : Cette copie est illisible ou abîmée : rien n'a été modifié.");
    expect(boutonIllisible!.textContent).toBe("Restaurer");
    expect(rechargements.nombre()).toBe(0);
    expect(await fichier.depots.etudiants.listerParClasse(fichier.classe)).toHaveLength(1);
  });

  it("is ignored while another file task runs, and the row is disarmed", async () => {
    const fichier = await avecEtudiants(["Durand"]);
    aLaSeconde(0);
    await sauvegarder(fichier.base, fichier.chemin);
    await etudiantsDeTest(fichier.depots, fichier.classe, ["Martin"]);
    aLaSeconde(9);
    const rechargements = compterRechargements();
    const utilisateur = afficherReglages(fichier.depots, fichier.maintenance);
    await screen.findByText("1 étud. · 0 cours · 0 séances · 0 notes");

    const transport = TransportDeTest.installer();
    try {
      transport.retenir("plugin:sql|execute");
      await utilisateur.click(bouton("Copier maintenant"));
      await waitFor(() => expect(transport.nombreRetenus()).toBe(1));
      await utilisateur.click(bouton("Restaurer"));
      await utilisateur.click(bouton("Écraser l'état actuel ?"));
      expect(bouton("Restaurer")).toBeTruthy();
      await transport.relacher();
    } finally {
      transport.retirer();
    }
    await waitFor(() => expect(bouton("Copier maintenant").disabled).toBe(false));
    expect(rechargements.nombre()).toBe(0);
    expect(lignesCopies().map((l) => l[1])).toEqual([
      "2 étud. · 0 cours · 0 séances · 0 notes",
      "1 étud. · 0 cours · 0 séances · 0 notes",
    ]);
    expect(await fichier.depots.etudiants.listerParClasse(fichier.classe)).toHaveLength(2);
  });
});
