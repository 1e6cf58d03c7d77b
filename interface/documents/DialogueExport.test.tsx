// @vitest-environment jsdom
import { cleanup, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { mkdirSync, readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { calculerResultats } from "@velmor/core/calculerResultats";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import {
  baseMigree,
  classeDeTest,
  coursDeTest,
  etablissementDeTest,
  etudiantsDeTest,
  seanceDeTest,
} from "../test/donnees/baseDeTest";
import { FournisseurDepots } from "../donnees/ContexteDepots";
import type { Depots } from "../donnees/creerDepots";
import { chargerDonneesCours } from "../fondation/useDonneesCours";
import { utiliserPilote } from "../test/pilote";
import { DialogueExport } from "./DialogueExport";
import type { IdDocument } from "./typesDocument";

const pilote = utiliserPilote();
let dossier = "";
let compteur = 0;

beforeEach(async () => {
  compteur += 1;
  dossier = join(pilote.dossier, `exports-${compteur}`);
  mkdirSync(dossier);
  await pilote.demandesDialogues();
});
afterEach(cleanup);

async function coursReel() {
  const { depots } = await baseMigree(pilote);
  const classe = await classeDeTest(depots, await etablissementDeTest(depots));
  const [ana] = await etudiantsDeTest(depots, classe, ["Alba", "Bosc"]);
  const cours = await coursDeTest(depots, classe, "Algorithmique et structures de données", { inscrireTous: true });
  const seance = await seanceDeTest(depots, cours, { contenu: "Tri fusion" }, "complete");
  await depots.presences.enregistrerAppel(seance, [{ etudiantId: ana!, statut: "retard" }]);
  const evaluation = await depots.evaluations.creer(cours, { libelle: "DS1", type: "DS", coefficient: 1, bareme: 20 });
  await depots.notes.enregistrer(evaluation, ana!, 14.5);
  const donnees = (await chargerDonneesCours(depots, cours))!;
  return { depots, donnees };
}

async function ouvrir(documentInitial?: IdDocument, adapter: (depots: Depots) => Depots = (d) => d) {
  const { depots, donnees } = await coursReel();
  const fermetures: string[] = [];
  const utilisateur = userEvent.setup();
  render(
    <FournisseurDepots depots={adapter(depots)}>
      <DialogueExport
        donnees={donnees}
        resultats={calculerResultats(donnees)}
        documentInitial={documentInitial}
        onFermer={() => fermetures.push("fermer")}
      />
    </FournisseurDepots>,
  );
  return { utilisateur, fermetures };
}

const champ = (libelle: string) =>
  Array.from(document.querySelectorAll(".champ")).find((c) => c.querySelector(".lab")?.textContent === libelle)!;
const puces = (libelle: string) =>
  Array.from(champ(libelle).querySelectorAll(".pastilles .past")).map((b) => [
    b.textContent,
    b.getAttribute("aria-pressed"),
  ]);
const presses = (libelle: string) =>
  puces(libelle)
    .filter(([, p]) => p === "true")
    .map(([t]) => t);
const bouton = (nom: string) => screen.getByRole("button", { name: nom });
const avis = () => Array.from(document.querySelectorAll(".avis")).map((a) => [a.className, a.textContent]);

describe("DialogueExport", () => {
  it("opened without a kind: the class log in PDF with the header and signature chips", async () => {
    await ouvrir();
    expect(screen.getByRole("heading", { level: 2 }).textContent).toBe("Exporter");
    expect(document.querySelector(".modale header p.note")!.textContent).toBe(
      "Algorithmique et structures de donn\u00e9es \u00b7 L2 Info \u00b7 S1 2025-26",
    );
    expect(puces("Document")).toEqual([
      ["Velmor de texte", "true"],
      ["Relev\u00e9 de notes", "false"],
      ["Feuille de pr\u00e9sence", "false"],
      ["Justificatifs individuels", "false"],
    ]);
    expect(puces("Format")).toEqual([
      ["PDF", "true"],
      ["Excel", "false"],
    ]);
    expect(puces("Contenu")).toEqual([
      ["En-t\u00eate de l'\u00e9tablissement", "true"],
      ["Zone de signature", "true"],
    ]);
    expect(champ("Contenu").querySelector("p.fin")).toBeNull();
    expect(bouton("Exporter").hasAttribute("disabled")).toBe(false);
  });

  it("opened from the grades tab: the mark report in Excel with the detail chip and its paragraph", async () => {
    await ouvrir("releve");
    expect(presses("Document")).toEqual(["Relev\u00e9 de notes"]);
    expect(puces("Format")).toEqual([
      ["Excel", "true"],
      ["CSV", "false"],
    ]);
    expect(puces("Contenu")).toEqual([["D\u00e9tail des points de pr\u00e9sence", "true"]]);
    const paragraphe = champ("Contenu").querySelector<HTMLElement>("p.fin")!;
    expect(paragraphe.textContent).toBe(
      "D\u00e9cochez le d\u00e9tail des points de pr\u00e9sence si votre \u00e9cole ne doit voir que le CC final.",
    );
    expect(paragraphe.style.marginTop).toBe("8px");
  });

  it("the chosen format follows the kinds that offer it", async () => {
    const { utilisateur } = await ouvrir("releve");
    await utilisateur.click(bouton("CSV"));
    await utilisateur.click(bouton("Feuille de pr\u00e9sence"));
    expect(presses("Format")).toEqual(["PDF"]);
    expect(puces("Contenu").map(([t]) => t)).toEqual([
      "En-t\u00eate de l'\u00e9tablissement",
      "Zone de signature",
      "Une page par s\u00e9ance (\u00e9margement)",
    ]);
    await utilisateur.click(bouton("Relev\u00e9 de notes"));
    expect(presses("Format")).toEqual(["Excel"]);
    await utilisateur.click(bouton("Feuille de pr\u00e9sence"));
    await utilisateur.click(bouton("Excel"));
    expect(puces("Contenu")).toEqual([]);
  });

  it("options keep their values across kinds", async () => {
    const { utilisateur } = await ouvrir();
    await utilisateur.click(bouton("Zone de signature"));
    await utilisateur.click(bouton("Justificatifs individuels"));
    expect(puces("Contenu")).toEqual([
      ["En-t\u00eate de l'\u00e9tablissement", "true"],
      ["Zone de signature", "false"],
    ]);
  });

  it("exports the class log as PDF under its proposed name and shows the path", async () => {
    const { utilisateur } = await ouvrir();
    const chemin = join(dossier, "journal.pdf");
    await pilote.repondreDialogues(chemin);
    await utilisateur.click(bouton("Exporter"));
    await waitFor(() => expect(avis()).toEqual([["avis ok", `Document enregistr\u00e9 : ${chemin}`]]));
    const notice = document.querySelector(".avis.ok")!;
    expect(notice.getAttribute("aria-live")).toBe("polite");
    expect((notice.querySelector("span.num") as HTMLElement).style.fontSize).toBe("12px");
    expect(readFileSync(chemin).subarray(0, 5).toString("latin1")).toBe("%PDF-");
    expect(await pilote.demandesDialogues()).toEqual([
      {
        kind: "save",
        name: "velmor-de-texte-Algorithmique-et-structures-de-donnees-S1-2025-26.pdf",
        folder: null,
        filters: [{ name: "Document PDF", extensions: ["pdf"] }],
      },
    ]);
    expect(bouton("Exporter").hasAttribute("disabled")).toBe(false);
  });

  it("exports the mark report as CSV text", async () => {
    const { utilisateur } = await ouvrir("releve");
    await utilisateur.click(bouton("D\u00e9tail des points de pr\u00e9sence"));
    await utilisateur.click(bouton("CSV"));
    const chemin = join(dossier, "releve.csv");
    await pilote.repondreDialogues(chemin);
    await utilisateur.click(bouton("Exporter"));
    await waitFor(() => expect(avis()).toEqual([["avis ok", `Document enregistr\u00e9 : ${chemin}`]]));
    expect(readFileSync(chemin, "utf8")).toBe(
      "N\u00b0;Nom;Pr\u00e9nom;Matricule;DS1 (/20, coef 1);Moyenne (/20);CC final (/20)\n" +
        "01;Alba;P-Alba;M-Alba;14.5;14.5;17\n02;Bosc;P-Bosc;M-Bosc;;;0",
    );
    expect((await pilote.demandesDialogues())[0]).toMatchObject({
      name: "releve-de-notes-Algorithmique-et-structures-de-donnees-S1-2025-26.csv",
    });
  });

  it("a cancelled save dialog shows nothing and writes nothing", async () => {
    const { utilisateur } = await ouvrir("presence");
    await pilote.repondreDialogues(null);
    await utilisateur.click(bouton("Exporter"));
    await waitFor(async () => expect((await pilote.demandesDialogues()).length).toBe(1));
    await waitFor(() => expect(bouton("Exporter").hasAttribute("disabled")).toBe(false));
    expect(avis()).toEqual([]);
    expect(readdirSync(dossier)).toEqual([]);
  });

  it("a failed write shows the host's message; a later export clears it", async () => {
    const { utilisateur } = await ouvrir("justificatifs");
    const refuse = join(dossier, "absent", "j.pdf");
    await pilote.repondreDialogues(refuse);
    await utilisateur.click(bouton("Exporter"));
    await waitFor(() =>
      expect(avis()).toEqual([
        [
          "avis attn",
          `\u00c9chec de l'export : Le fichier ou le dossier est introuvable. Détail : failed to open file at path: ${refuse} with error: No such file or directory (os error 2)`,
        ],
      ]),
    );
    const chemin = join(dossier, "j.pdf");
    await pilote.repondreDialogues(chemin);
    await utilisateur.click(bouton("Exporter"));
    await waitFor(() => expect(avis()).toEqual([["avis ok", `Document enregistr\u00e9 : ${chemin}`]]));
  });

  it("choosing another kind clears the saved path; a format does not", async () => {
    const { utilisateur } = await ouvrir("presence");
    await utilisateur.click(bouton("Excel"));
    await pilote.repondreDialogues(join(dossier, "p.xlsx"));
    await utilisateur.click(bouton("Exporter"));
    await waitFor(() => expect(avis().length).toBe(1));
    await utilisateur.click(bouton("PDF"));
    expect(avis().length).toBe(1);
    await utilisateur.click(bouton("Velmor de texte"));
    expect(avis()).toEqual([]);
  });

  it('while an export runs the button reads "G\u00e9n\u00e9ration\u2026" and a second click does nothing', async () => {
    // The establishment's read answers only when released.
    let liberer = () => {};
    const retenue = new Promise<void>((r) => (liberer = r));
    const { utilisateur } = await ouvrir("velmor", (depots) => {
      const etablissements = Object.create(depots.etablissements) as Depots["etablissements"];
      etablissements.obtenir = async (id) => {
        await retenue;
        return depots.etablissements.obtenir(id);
      };
      return { ...depots, etablissements };
    });
    await utilisateur.click(bouton("Velmor de texte"));
    await utilisateur.click(bouton("Excel"));
    await pilote.repondreDialogues(join(dossier, "a.xlsx"));
    await utilisateur.click(bouton("Exporter"));
    const occupe = bouton("G\u00e9n\u00e9ration\u2026");
    expect(occupe.hasAttribute("disabled")).toBe(true);
    await utilisateur.click(occupe);
    liberer();
    await waitFor(() => expect(avis()).toEqual([["avis ok", `Document enregistr\u00e9 : ${join(dossier, "a.xlsx")}`]]));
    expect(readdirSync(dossier)).toEqual(["a.xlsx"]);
    expect((await pilote.demandesDialogues()).length).toBe(1);
  });

  it("Fermer and Escape call onFermer", async () => {
    const { utilisateur, fermetures } = await ouvrir();
    await utilisateur.click(bouton("Fermer"));
    await utilisateur.keyboard("{Escape}");
    expect(fermetures).toEqual(["fermer", "fermer"]);
  });
});
