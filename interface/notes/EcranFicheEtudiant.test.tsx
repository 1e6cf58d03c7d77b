// @vitest-environment jsdom
import { existsSync, mkdirSync, readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { act, cleanup, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { baseMigree, seanceDeTest } from "../test/donnees/baseDeTest";
import type { Depots } from "../donnees/creerDepots";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import {
  afficherFiche,
  appels,
  bloc,
  bouton,
  coursAvecEtudiants,
  evaluationDeTest,
  lieu,
  observerChargements,
  retenirEtablissement,
} from "../test/notes/notesDeTest";

const pilote = utiliserPilote();
let dossier = "";
let compteur = 0;

beforeEach(async () => {
  reinitialiserEtatApplication();
  compteur += 1;
  dossier = join(pilote.dossier, `justificatifs-${compteur}`);
  mkdirSync(dossier);
  await pilote.demandesDialogues();
});
afterEach(cleanup);

const chiffres = () =>
  Array.from(document.querySelectorAll(".trio > section.bloc")).map((b) => [
    b.querySelector("header .lab")!.textContent,
    b.querySelector(".stat .v")!.textContent,
    b.querySelector("p.fin")!.textContent,
  ]);
const lignesPresence = () =>
  Array.from(bloc("Présence séance par séance").querySelectorAll("tbody tr")).map((tr) =>
    Array.from(tr.querySelectorAll("td")).map((td) => td.textContent),
  );
const avis = () =>
  Array.from(bloc("Justificatif de note").querySelectorAll(".avis")).map((a) => [a.className, a.textContent]);

// Ana: attendance at the 2nd (late) and 5th (present) sessions, the 3rd still
// planned; a mark, two entries. Ben: nothing.
async function coursDeFiche() {
  const { depots } = await baseMigree(pilote);
  const r = await coursAvecEtudiants(depots, ["Ana", "Ben"]);
  const [ana, ben] = r.etudiants as [number, number];
  const seances: string[] = [];
  for (const [i, statut] of (["complete", "complete", "prevue", "complete", "complete"] as const).entries()) {
    seances.push(
      await seanceDeTest(
        depots,
        r.cours,
        { date: `2025-10-0${i + 1}`, contenu: i === 4 ? "" : `Chapitre ${i + 1}` },
        statut,
      ),
    );
  }
  await depots.presences.enregistrerAppel(seances[1]!, [{ etudiantId: ana, statut: "retard" }]);
  await depots.presences.enregistrerAppel(seances[4]!, [{ etudiantId: ana, statut: "present" }]);
  const ds = await evaluationDeTest(depots, r.cours, "DS1");
  await depots.notes.enregistrer(ds, ana, 13);
  await depots.evenements.creer({
    coursId: r.cours,
    etudiantId: ana,
    seanceId: null,
    valeur: 0.5,
    motif: "Exposé",
    date: "2025-10-02",
  });
  await depots.evenements.creer({
    coursId: r.cours,
    etudiantId: ana,
    seanceId: null,
    valeur: -0.25,
    motif: "",
    date: "2025-10-04",
  });
  return { depots, ...r, ana, ben };
}

describe("EcranFicheEtudiant", () => {
  it("the header, the four figures, the attendance session by session and the history", async () => {
    const { depots, cours, ana } = await coursDeFiche();
    const utilisateur = afficherFiche(depots, `/cours/${cours}/etudiant/${ana}`);
    expect((await screen.findByRole("heading", { level: 1 })).textContent).toBe("P-Ana Ana");
    expect(document.querySelector("h1 + p.note")!.textContent).toBe(
      "N° 01 · L2 Info · IUT Nord · Réseaux · matricule M-Ana",
    );
    // 1.5 of 2 credited: 75 %, 3.75 points; 13 + 3.75 + 0.25.
    expect(chiffres()).toEqual([
      ["Assiduité", "75 %", "1,5 séances créditées sur 2"],
      ["Points de présence", "+3,75", "sur 5,0 points possibles"],
      ["Bonus net", "+0,25", "2 événements consignés"],
      ["CC final", "17,00", "moyenne 13,00 + présence + bonus"],
    ]);
    expect(document.querySelectorAll<HTMLElement>(".trio .stat .v")[2]!.style.color).toBe("var(--vert)");
    expect(Array.from(bloc("Présence séance par séance").querySelectorAll("th")).map((th) => th.textContent)).toEqual([
      "N°",
      "Date",
      "Contenu",
      "Statut",
    ]);
    expect(lignesPresence()).toEqual([
      ["2", "2 oct.", "Chapitre 2", "Retard"],
      ["5", "5 oct.", "—", "Présent"],
    ]);
    const statuts = Array.from(bloc("Présence séance par séance").querySelectorAll<HTMLElement>("td span.lab"));
    expect(statuts.map((s) => s.style.color)).toEqual(["var(--ambre)", "var(--vert)"]);
    const historique = Array.from(bloc("Historique des bonus et malus").querySelectorAll(".corps > div > div"));
    expect(historique.map((d) => d.textContent)).toEqual(["\u22120,25Sans motif4 oct.", "+0,50Exposé2 oct."]);
    expect(bloc("Justificatif de note").querySelector("p.note")!.textContent).toBe(
      "Feuille d'une page à remettre en cas de contestation : détail du calcul, relevé de présence, motifs des malus.",
    );
    await utilisateur.click(bouton("← Revenir aux étudiants"));
    expect(lieu()).toBe(`/cours/${cours}/etudiants`);
  });

  it.each<[number, string, string]>([
    [0.25, "2,25 séances créditées sur 3", "75 %"],
    [0.75, "2,75 séances créditées sur 3", "92 %"],
    [0.5, "2,5 séances créditées sur 3", "83 %"],
    [0, "2,0 séances créditées sur 3", "67 %"],
  ])("a late arrival worth %s of a session keeps its quarters: %j", async (retardCredit, credit, taux) => {
    const { depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, ["Ana"], { parametres: { retardCredit } });
    const ana = etudiants[0]!;
    await appels(depots, cours, [[[ana, "present"]], [[ana, "retard"]], [[ana, "present"]]]);
    afficherFiche(depots, `/cours/${cours}/etudiant/${ana}`);
    await screen.findByRole("heading", { level: 1 });
    expect(chiffres()[0]).toEqual(["Assiduité", taux, credit]);
  });

  it('without a roll call, an event or a student number: the dashes, the messages and "0 événement consigné"', async () => {
    const { depots, cours, ben } = await coursDeFiche();
    await depots.etudiants.mettreAJour(ben, { nom: "Ben", prenom: "P-Ben", matricule: "", email: "" });
    afficherFiche(depots, `/cours/${cours}/etudiant/${ben}`);
    expect((await screen.findByRole("heading", { level: 1 })).textContent).toBe("P-Ben Ben");
    expect(document.querySelector("h1 + p.note")!.textContent).toBe("N° 02 · L2 Info · IUT Nord · Réseaux");
    expect(chiffres()).toEqual([
      ["Assiduité", "—", "aucune séance comptabilisée"],
      ["Points de présence", "—", "sur 5,0 points possibles"],
      ["Bonus net", "0,00", "0 événement consigné"],
      ["CC final", "0,00", "moyenne — + présence + bonus"],
    ]);
    expect(document.querySelectorAll<HTMLElement>(".trio .stat .v")[2]!.getAttribute("style")).toBeNull();
    expect(bloc("Présence séance par séance").querySelector("table")).toBeNull();
    expect(bloc("Présence séance par séance").querySelector("p.note")!.textContent).toBe(
      "Aucun appel enregistré pour cet étudiant.",
    );
    expect(bloc("Historique des bonus et malus").querySelector("p.note")!.textContent).toBe(
      "Aucun événement consigné.",
    );
  });

  it("a single negative event: in the singular, in red", async () => {
    const { depots, cours, ben } = await coursDeFiche();
    await depots.evenements.creer({
      coursId: cours,
      etudiantId: ben,
      seanceId: null,
      valeur: -1,
      motif: "Retard",
      date: "2025-10-03",
    });
    afficherFiche(depots, `/cours/${cours}/etudiant/${ben}`);
    await screen.findByRole("heading", { level: 1 });
    expect(chiffres()[2]).toEqual(["Bonus net", "\u22121,00", "1 événement consigné"]);
    expect(document.querySelectorAll<HTMLElement>(".trio .stat .v")[2]!.style.color).toBe("var(--rouge)");
  });

  it.each<[string, (d: Depots, cours: number, ana: number) => Promise<unknown>, "cours" | "etudiant"]>([
    ["the student dropped out", (d, _, ana) => d.etudiants.changerStatut(ana, "abandon"), "etudiant"],
    ["the student is no longer enrolled", (d, cours, ana) => d.cours.desinscrire(cours, ana), "etudiant"],
    ["the course does not exist", async () => undefined, "cours"],
  ])("an empty screen when %s", async (_, preparer, cas) => {
    const { depots, cours, ana } = await coursDeFiche();
    await preparer(depots, cours, ana);
    const observe = observerChargements(depots);
    afficherFiche(observe.depots, cas === "cours" ? `/cours/4242/etudiant/${ana}` : `/cours/${cours}/etudiant/${ana}`);
    await waitFor(() => expect(observe.compte.charges).toBe(1));
    await act(async () => {});
    expect(document.querySelector("main")!.innerHTML).toBe("");
  });
});

describe("EcranFicheEtudiant when the file cannot be read", () => {
  it("a failed first read says so instead of an empty screen", async () => {
    const { base, depots } = await baseMigree(pilote);
    const { cours, etudiants } = await coursAvecEtudiants(depots, ["Ana"]);
    await base.fermer();
    afficherFiche(depots, `/cours/${cours}/etudiant/${etudiants[0]!}`);
    const avis = await screen.findByRole("alert");
    expect(avis.textContent).toBe("Échec du chargement du cours : attempted to acquire a connection on a closed pool");
    expect(document.querySelector("h1")).toBeNull();
  });
});

describe("EcranFicheEtudiant, exporting the justification", () => {
  it("saves the PDF under the proposed name and shows its path", async () => {
    const { depots, cours, ana } = await coursDeFiche();
    const utilisateur = afficherFiche(depots, `/cours/${cours}/etudiant/${ana}`);
    const chemin = join(dossier, "choisi.pdf");
    await pilote.repondreDialogues(chemin);
    await utilisateur.click(await screen.findByRole("button", { name: "Exporter le justificatif" }));
    await waitFor(() => expect(avis()).toEqual([["avis ok", `Justificatif enregistré : ${chemin}`]]));
    expect((bloc("Justificatif de note").querySelector(".avis span.num") as HTMLElement).style.fontSize).toBe("12px");
    expect(readFileSync(chemin).subarray(0, 5).toString("latin1")).toBe("%PDF-");
    expect(await pilote.demandesDialogues()).toEqual([
      {
        kind: "save",
        name: "justificatif-Ana-P-Ana-Reseaux.pdf",
        folder: null,
        filters: [{ name: "Document PDF", extensions: ["pdf"] }],
      },
    ]);
  });

  it("a cancel shows nothing and writes nothing", async () => {
    const { depots, cours, ana } = await coursDeFiche();
    const utilisateur = afficherFiche(depots, `/cours/${cours}/etudiant/${ana}`);
    await pilote.repondreDialogues(null);
    await utilisateur.click(await screen.findByRole("button", { name: "Exporter le justificatif" }));
    await waitFor(async () => expect(await pilote.demandesDialogues()).toHaveLength(1));
    await waitFor(() => expect(bouton("Exporter le justificatif").disabled).toBe(false));
    expect(avis()).toEqual([]);
    expect(readdirSync(dossier)).toEqual([]);
  });

  it("a second export hides the previous path while it runs, then shows the new one", async () => {
    const { depots, cours, ana } = await coursDeFiche();
    const retenue = retenirEtablissement(depots);
    const utilisateur = afficherFiche(retenue.depots, `/cours/${cours}/etudiant/${ana}`);
    const premier = join(dossier, "un.pdf");
    const second = join(dossier, "deux.pdf");
    await pilote.repondreDialogues(premier, second);
    await utilisateur.click(await screen.findByRole("button", { name: "Exporter le justificatif" }));
    await waitFor(() => expect(retenue.retenues).toHaveLength(1));
    expect(bouton("Génération…").disabled).toBe(true);
    retenue.liberer();
    await waitFor(() => expect(avis()).toEqual([["avis ok", `Justificatif enregistré : ${premier}`]]));
    await utilisateur.click(bouton("Exporter le justificatif"));
    await waitFor(() => expect(retenue.retenues).toHaveLength(1));
    expect(avis()).toEqual([]);
    retenue.liberer();
    await waitFor(() => expect(avis()).toEqual([["avis ok", `Justificatif enregistré : ${second}`]]));
    expect(existsSync(premier) && existsSync(second)).toBe(true);
  });

  it("a write failure: \"Échec de l'export :\" and the host's message, with no success notice", async () => {
    const { depots, cours, ana } = await coursDeFiche();
    const utilisateur = afficherFiche(depots, `/cours/${cours}/etudiant/${ana}`);
    const chemin = join(dossier, "absent", "j.pdf");
    await pilote.repondreDialogues(chemin);
    await utilisateur.click(await screen.findByRole("button", { name: "Exporter le justificatif" }));
    await waitFor(() =>
      expect(avis()).toEqual([
        [
          "avis attn",
          `Échec de l'export : Le fichier ou le dossier est introuvable. Détail : failed to open file at path: ${chemin} with error: No such file or directory (os error 2)`,
        ],
      ]),
    );
    expect(readdirSync(dossier)).toEqual([]);
  });
});
