import { phrasesChangement } from "@velmor/core/fichierChange";
// @vitest-environment jsdom
import { execFileSync } from "node:child_process";
import { chmodSync, readFileSync, renameSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { configure, fireEvent, screen, waitFor } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import { ouvrirBase } from "../donnees/BaseDonnees";
import { SqlConnection } from "../hote/hote";
import { texteObjetsInconnus } from "../donnees/controleFichier";
import { preparerFichier } from "../test/donnees/baseDeTest";
import { reinitialiserEtatFichierDonnees } from "../fondation/etatFichierDonnees";
import {
  libelleContinuerSurCopie,
  libelleCopieAilleurs,
  libelleGarder,
  libelleOuvrirTelQuel,
  libelleReessayerCopie,
  texteConfirmerSansCopie,
  texteCopieRatee,
  texteCopieFaite,
  texteEcritureRefuseeVerrouPris,
  texteLectureSeule,
  texteVerrouPris,
} from "../fondation/textesFichierDonnees";
import { utiliserPilote } from "../test/pilote";
import { MinuterieDeTest } from "../test/stockage/MinuterieDeTest";
import { dossierNeuf, lireFichier, marquer } from "../test/stockage/donneesDeTest";
import { cheminCourant } from "./emplacement";
import { remplacerMinuterie } from "./minuterie";
import { remplacerRechargement } from "./rechargerPage";
import { cheminVerrou, periodeBattement } from "./verrou";
import { useDepots } from "../donnees/ContexteDepots";
import { messageErreur } from "../fondation/useAction";
import { useState } from "react";
import { TransportDeTest, textePanne } from "../test/stockage/TransportDeTest";

const pilote = utiliserPilote();
configure({ asyncUtilTimeout: 15000 });

document.body.innerHTML = '<div id="racine"></div>';
let ouvrir: typeof import("./ouvrirApplication");
let racine: typeof import("./racine");
let rechargements = 0;
const minuterie = new MinuterieDeTest();
const aDemonter: string[] = [];

beforeAll(async () => {
  remplacerMinuterie(minuterie);
  remplacerRechargement(() => {
    rechargements += 1;
  });
  ouvrir = await import("./ouvrirApplication");
  racine = await import("./racine");
});

afterEach(() => {
  for (const dossier of aDemonter.splice(0)) execFileSync("umount", ["-l", dossier]);
  reinitialiserEtatFichierDonnees();
});

afterAll(() => {
  racine.racineRendu.unmount();
  remplacerMinuterie(null);
  remplacerRechargement(null);
});

// A data file made and closed, as another program left it. Leaving the
// write-ahead log fails at once while another connection holds the file, as
// every one that read it does until it closes, and a pool may have opened
// two: the mode is changed by the first statement of a pool of its own.
async function fichierFerme(dossier: string, marque: string, journal = "WAL"): Promise<string> {
  const chemin = join(dossier, "velmor.db");
  const base = await ouvrirBase(chemin);
  await marquer(base, marque);
  await base.fermer();
  if (journal !== "WAL") {
    const connexion = await SqlConnection.load(`sqlite:${chemin}`);
    try {
      await connexion.execute(`PRAGMA journal_mode = ${journal}`);
    } finally {
      await connexion.close();
    }
  }
  return chemin;
}

// Root writes through modes: a read-only mount of the folder then refuses it
// as it would refuse anyone; another user gets the modes.
function dossierEnLectureSeule(dossier: string): void {
  if (process.getuid?.() === 0) {
    execFileSync("mount", ["--bind", dossier, dossier]);
    aDemonter.push(dossier);
    execFileSync("mount", ["-o", "remount,bind,ro", dossier]);
  } else {
    chmodSync(join(dossier, "velmor.db"), 0o444);
    chmodSync(dossier, 0o555);
  }
}

// The application open on a new file, and a write of the teacher's through a
// connection of its own: loading the application's string again would
// replace its pool.
async function ouvertAvecUneMarque(): Promise<{ dossier: string; chemin: string }> {
  const dossier = dossierNeuf(pilote);
  const chemin = join(dossier, "velmor.db");
  await ouvrir.ouvrirApplication(chemin, <p>écran en cours</p>);
  await waitFor(() => expect(screen.getByText("écran en cours")).toBeTruthy());
  const ailleurs = await ouvrirBase(chemin.replace(/\/velmor\.db$/, "//velmor.db"));
  await marquer(ailleurs, "avant");
  return { dossier, chemin };
}

const alerte = () => document.querySelector(".avis-fichier")?.textContent ?? null;

describe("the open application and its data file", () => {
  it("says so when the file was replaced under it, keeps the screen, and can go on with the rescue copy", async () => {
    const dossier = dossierNeuf(pilote);
    const chemin = join(dossier, "velmor.db");
    await ouvrir.ouvrirApplication(chemin, <p>écran en cours</p>);
    await waitFor(() => expect(screen.getByText("écran en cours")).toBeTruthy());
    expect(alerte()).toBeNull();

    // A write of the teacher's, through a connection of its own: loading the
    // application's string again would replace its pool.
    const ailleurs = await ouvrirBase(chemin.replace(/\/velmor\.db$/, "//velmor.db"));
    await marquer(ailleurs, "avant");
    const autre = await fichierFerme(dossierNeuf(pilote), "arrivée");
    renameSync(autre, chemin);
    const octets = readFileSync(chemin);

    minuterie.tic(periodeBattement);
    await waitFor(() => expect(alerte()).toContain(texteCopieFaite));
    expect(alerte()).toContain(phrasesChangement.replaced);
    expect(screen.getByText("écran en cours")).toBeTruthy();
    const copie = /copie de secours (\S+\.db)\./.exec(alerte()!)![1]!;
    expect(copie.startsWith(join(dossier, "sauvegardes", "secours-velmor-"))).toBe(true);
    expect(await lireFichier(copie)).toEqual({ marque: "avant", controle: "ok" });
    expect(readFileSync(chemin)).toEqual(octets);

    fireEvent.click(screen.getByRole("button", { name: libelleOuvrirTelQuel }));
    await waitFor(() => expect(rechargements).toBe(1));
    // A rescue copy that someone gave a trigger of its own meanwhile is
    // refused like any other file: nothing is remembered, nothing reloads.
    const saine = readFileSync(copie);
    await preparerFichier(copie, ["CREATE TRIGGER espion AFTER INSERT ON note BEGIN DELETE FROM presence; END"]);
    fireEvent.click(screen.getByRole("button", { name: libelleContinuerSurCopie }));
    await waitFor(() => expect(alerte()).toContain(texteObjetsInconnus(["déclencheur « espion »"])));
    expect(rechargements).toBe(1);
    expect(await cheminCourant()).not.toBe(copie);
    writeFileSync(copie, saine);
    fireEvent.click(screen.getByRole("button", { name: libelleContinuerSurCopie }));
    await waitFor(() => expect(rechargements).toBe(2));
    expect(await cheminCourant()).toBe(copie);
  });

  it("opened again over a file that changed before the page saw it, says where what it held was saved", async () => {
    const { dossier, chemin } = await ouvertAvecUneMarque();
    renameSync(await fichierFerme(dossierNeuf(pilote), "arrivée"), chemin);
    const octets = readFileSync(chemin);

    // As after a reload or a page process that died: no heartbeat saw it.
    await ouvrir.ouvrirApplication(chemin, <p>rouvert</p>);
    await waitFor(() => expect(alerte()).toContain(texteCopieFaite));
    expect(alerte()).toContain(phrasesChangement.replaced);
    const copie = /copie de secours (\S+\.db)\./.exec(alerte()!)![1]!;
    expect(copie.startsWith(join(dossier, "sauvegardes", "secours-velmor-"))).toBe(true);
    expect(await lireFichier(copie)).toEqual({ marque: "avant", controle: "ok" });
    expect(readFileSync(chemin)).toEqual(octets);
    expect(screen.getByRole("button", { name: libelleContinuerSurCopie })).toBeTruthy();

    // Told once: opened again, the file is the one now at the path.
    await ouvrir.ouvrirApplication(chemin, <p>encore</p>);
    await waitFor(() => expect(screen.getByText("encore")).toBeTruthy());
    expect(alerte()).toBeNull();
    expect(await lireFichier(chemin)).toEqual({ marque: "arrivée", controle: "ok" });
  });

  it("after a failed rescue copy, offers to try again or elsewhere first, and asks before opening the file as it is now", async () => {
    const { chemin } = await ouvertAvecUneMarque();
    const transport = TransportDeTest.installer();
    transport.refuser("plugin:sql|rescue");
    renameSync(await fichierFerme(dossierNeuf(pilote), "arrivée"), chemin);

    minuterie.tic(periodeBattement);
    await waitFor(() => expect(alerte()).toContain(`${texteCopieRatee} Détail : ${textePanne}`));
    const boutons = () => [...document.querySelectorAll(".avis-fichier button")].map((b) => b.textContent);
    expect(boutons()).toEqual([libelleReessayerCopie, libelleCopieAilleurs, libelleOuvrirTelQuel]);
    expect(document.querySelector(".avis-fichier button")?.className).toContain("pri");

    const avant = rechargements;
    fireEvent.click(screen.getByRole("button", { name: libelleOuvrirTelQuel }));
    expect(alerte()).toContain(texteConfirmerSansCopie);
    expect(rechargements).toBe(avant);
    fireEvent.click(screen.getByRole("button", { name: libelleGarder }));
    expect(boutons()).toEqual([libelleReessayerCopie, libelleCopieAilleurs, libelleOuvrirTelQuel]);

    fireEvent.click(screen.getByRole("button", { name: libelleReessayerCopie }));
    await waitFor(() => expect(alerte()).toContain(`${texteCopieRatee} Détail : ${textePanne}`));
    transport.refuser(null);
    const choisie = join(dossierNeuf(pilote), "ma copie.db");
    await pilote.repondreDialogues(choisie);
    fireEvent.click(screen.getByRole("button", { name: libelleCopieAilleurs }));
    await waitFor(() => expect(alerte()).toContain(`${texteCopieFaite}${choisie}.`));
    expect(await lireFichier(choisie)).toEqual({ marque: "avant", controle: "ok" });
    expect(rechargements).toBe(avant);
    transport.retirer();
  });

  it.each([
    { cas: "a file in a folder that refuses writes", lectureSeule: true },
    { cas: "a file that can be written", lectureSeule: false },
  ])("opens $cas, saying at once whether changes can be saved", async ({ lectureSeule }) => {
    const dossier = dossierNeuf(pilote);
    // A write-ahead log in a folder that refuses writes cannot be read at all
    // (its shared memory file cannot be made): the copies and moved files
    // are in rollback-journal mode.
    const chemin = await fichierFerme(dossier, "là", "DELETE");
    if (lectureSeule) dossierEnLectureSeule(dossier);
    await ouvrir.ouvrirApplication(chemin, <p>accueil</p>);
    await waitFor(() => expect(screen.getByText("accueil")).toBeTruthy());
    expect(alerte()).toEqual(lectureSeule ? expect.stringContaining(texteLectureSeule) : null);
  });

  it("says so when another instance took the lock, and writes nothing more to the lock nor to the file", async () => {
    const chemin = await fichierFerme(dossierNeuf(pilote), "avant");
    await ouvrir.ouvrirApplication(chemin, <Enregistrer />);
    const bouton = await screen.findByRole("button", { name: "Enregistrer" });
    expect(alerte()).toBeNull();

    const autre = JSON.stringify({
      ouvertA: new Date().toISOString(),
      battement: new Date().toISOString(),
      jeton: "0b7e3c1a-2f4d-4e6b-9a8c-5d1e2f3a4b5c",
      poste: "0f0e0d0c0b0a09080706050403020100/9e0d7f31-5a8c-4b2e-b6d4-03c1e2f4a5b7/salle-b13",
      processus: "4242:99",
    });
    writeFileSync(cheminVerrou(chemin), autre);
    minuterie.tic(periodeBattement);
    await waitFor(() => expect(alerte()).toContain(texteVerrouPris));
    expect(screen.getByRole("button", { name: "Enregistrer" })).toBe(bouton);

    // Earlier files of this file's cases still beat on the same timers.
    const transport = TransportDeTest.installer();
    minuterie.tic(periodeBattement);
    await transport.calme();
    transport.retirer();
    expect(readFileSync(cheminVerrou(chemin), "utf8")).toBe(autre);

    fireEvent.click(bouton);
    await waitFor(() => expect(screen.getByRole("status").textContent).toBe(texteEcritureRefuseeVerrouPris));
    expect(await lireFichier(chemin)).toEqual({ marque: "avant", controle: "ok" });

    const avant = rechargements;
    fireEvent.click(screen.getByRole("button", { name: libelleOuvrirTelQuel }));
    await waitFor(() => expect(rechargements).toBe(avant + 1));
  });
});

// A screen that writes to the open file, as any edit does, and shows how it
// went.
function Enregistrer() {
  const depots = useDepots();
  const [issue, setIssue] = useState("");
  const enregistrer = () =>
    depots.reglages.definir("test.marque", "après").then(
      () => setIssue("enregistré"),
      (echec: unknown) => setIssue(messageErreur(echec)),
    );
  return (
    <>
      <button onClick={() => void enregistrer()}>Enregistrer</button>
      <p role="status">{issue}</p>
    </>
  );
}
