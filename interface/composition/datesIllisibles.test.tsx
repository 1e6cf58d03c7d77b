// @vitest-environment jsdom
// A data file written by another tool: a session dated "16/12/2026" with a
// start at "8h" and a due date "bientôt", and a bonus dated "hier". Every
// screen of the course and every document shows the stored text as it is.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { cleanup, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { seanceDeTest, baseMigree } from "../test/donnees/baseDeTest";
import { lignesPdf } from "../test/documents/lirePdfDeTest";
import { tableRoutes } from "./routes";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { afficherRoutes, bloc, bouton, lieu } from "../test/ecranEnTest";
import { utiliserPilote } from "../test/pilote";
import { coursAvecClasse } from "../test/seances/seancesDeTest";

const pilote = utiliserPilote();

beforeEach(async () => {
  reinitialiserEtatApplication();
  await pilote.demandesDialogues();
});
afterEach(cleanup);

async function fichierAbime() {
  const { base, depots } = await baseMigree(pilote);
  const c = await coursAvecClasse(depots, ["Alba", "Bosc"]);
  const [alba = 0, bosc = 0] = c.etudiants;
  const abimee = await seanceDeTest(
    depots,
    c.cours,
    { date: "16/12/2026", heureDebut: "8h", contenu: "Routage", travailDonne: "TD 3", echeance: "bientôt" },
    "complete",
  );
  const lisible = await seanceDeTest(depots, c.cours, { date: "2025-10-06", contenu: "Adressage" }, "complete");
  await depots.presences.enregistrerAppel(abimee, [
    { etudiantId: alba, statut: "present" },
    { etudiantId: bosc, statut: "absent" },
  ]);
  await depots.presences.enregistrerAppel(lisible, [{ etudiantId: alba, statut: "retard" }]);
  await depots.evenements.creer({
    coursId: c.cours,
    etudiantId: alba,
    seanceId: abimee,
    valeur: 0.5,
    motif: "Participation",
    date: "hier",
  });
  return { base, depots, ...c, alba, abimee, lisible };
}

const sansEchec = () => {
  expect(screen.queryByText(/n'a pas pu s'afficher|Invalid time value|Échec/)).toBeNull();
};
const titre = async () => (await screen.findByRole("heading", { level: 1 })).textContent;

describe("a session and an event whose dates cannot be read", () => {
  it("the workspace, its five tabs, the student sheet and the roll call show the stored texts", async () => {
    const f = await fichierAbime();
    const utilisateur = await afficherRoutes(f.depots, tableRoutes, `/cours/${f.cours}/seances?sel=${f.abimee}`);
    expect(await titre()).toBe("Réseaux");
    sansEchec();
    // Text order puts "16/12/2026" before "2025-10-06": it is the first session.
    expect(
      Array.from(document.querySelectorAll(".frise button"))
        .slice(0, 2)
        .map((b) => b.getAttribute("aria-label")),
    ).toEqual(["Séance 1, 16/12/2026", "Séance 2, 6 oct."]);
    const lignes = Array.from(bloc("Velmor de texte").querySelectorAll("tbody tr"));
    expect(lignes.map((l) => l.querySelectorAll("td")[1]!.textContent)).toEqual(["16/12/2026", "6 oct."]);
    expect(screen.getByText("Séance 1 \u00b7 16/12/2026")).toBeTruthy();
    expect(document.querySelector(".num")?.textContent).toMatch(/^8h \u2013 /);

    for (const onglet of ["Étudiants", "Notes et CC", "Statistiques", "Réglages du cours", "Velmor de texte"]) {
      await utilisateur.click(screen.getByRole("tab", { name: new RegExp(`^${onglet}`) }));
      await waitFor(() =>
        expect(screen.getByRole("tab", { selected: true }).textContent).toMatch(new RegExp(`^${onglet}`)),
      );
      expect(await titre()).toBe("Réseaux");
      sansEchec();
    }

    await utilisateur.click(screen.getByRole("tab", { name: "Étudiants" }));
    await waitFor(() => expect(screen.getAllByRole("row").some((r) => r.textContent!.includes("Alba"))).toBe(true));
    await utilisateur.click(screen.getAllByRole("row").find((r) => r.textContent!.includes("Alba"))!);
    await waitFor(() => expect(lieu()).toBe(`/cours/${f.cours}/etudiant/${f.alba}`));
    const presence = within(await waitFor(() => bloc("Présence séance par séance")));
    expect(
      presence
        .getAllByRole("row")
        .slice(1)
        .map((r) => Array.from(r.querySelectorAll("td")).map((c) => c.textContent)),
    ).toEqual([
      ["1", "16/12/2026", "Routage", "Présent"],
      ["2", "6 oct.", "Adressage", "Retard"],
    ]);
    expect(bloc("Historique des bonus et malus").textContent).toContain("hier");
    sansEchec();

    cleanup();
    await afficherRoutes(f.depots, tableRoutes, `/cours/${f.cours}/appel/${f.abimee}`);
    expect(await screen.findByText("Appel \u00b7 Réseaux \u00b7 L2 Info \u00b7 16/12/2026")).toBeTruthy();
    sansEchec();
  });

  it("the session stays reachable: its editor shows the stored texts and asks for a valid date", async () => {
    const f = await fichierAbime();
    const utilisateur = await afficherRoutes(f.depots, tableRoutes, `/cours/${f.cours}/seances?sel=${f.abimee}`);
    await utilisateur.click(await screen.findByRole("button", { name: "Modifier" }));
    await waitFor(() => expect(lieu()).toBe(`/seances/${f.abimee}`));
    const aide = (label: string) =>
      screen.getByLabelText(label).parentElement!.querySelector(".aide.err")?.textContent ?? null;
    await waitFor(() =>
      expect(aide("Date")).toBe("Date enregistrée illisible : « 16/12/2026 ». Choisissez une date valide."),
    );
    expect(aide("Début")).toBe("Heure enregistrée illisible : « 8h ». Choisissez une heure valide.");
    expect(aide("Fin")).toBeNull();
    expect(aide("Échéance")).toBe("Date enregistrée illisible : « bientôt ». Choisissez une date valide.");
    const garder = bouton("Enregistrer sans changer l'état");
    expect([garder.disabled, garder.title]).toEqual([true, "Renseignez la date de la séance"]);
    sansEchec();

    fireEvent.change(screen.getByLabelText("Date"), { target: { value: "2026-12-16" } });
    fireEvent.change(screen.getByLabelText("Début"), { target: { value: "08:00" } });
    fireEvent.change(screen.getByLabelText("Échéance"), { target: { value: "2026-12-23" } });
    expect([aide("Date"), aide("Début"), aide("Échéance")]).toEqual([null, null, null]);
    await utilisateur.click(bouton("Enregistrer sans changer l'état"));
    await waitFor(() => expect(lieu()).toBe(`/cours/${f.cours}/seances?sel=${f.abimee}`));
    const [lue] = await f.base.select<{ date: string; heure_debut: string; echeance: string }>(
      "SELECT date, heure_debut, echeance FROM seance WHERE id = ?",
      [f.abimee],
    );
    expect(lue).toEqual({ date: "2026-12-16", heure_debut: "08:00", echeance: "2026-12-23" });
    expect(await screen.findByText("Séance 2 \u00b7 16 décembre 2026")).toBeTruthy();
  });

  it("every document of the course is written, with the stored texts in its cells", async () => {
    const f = await fichierAbime();
    const utilisateur = await afficherRoutes(f.depots, tableRoutes, `/cours/${f.cours}/seances`);
    await utilisateur.click(await screen.findByRole("button", { name: "Exporter" }));
    const dialogue = within(await screen.findByRole("dialog"));
    const exports: [string, string, string][] = [
      ["Velmor de texte", "PDF", "journal.pdf"],
      ["Velmor de texte", "Excel", "journal.xlsx"],
      ["Relevé de notes", "CSV", "releve.csv"],
      ["Feuille de présence", "PDF", "presence.pdf"],
      ["Feuille de présence", "Excel", "presence.xlsx"],
      ["Justificatifs individuels", "PDF", "justificatifs.pdf"],
    ];
    for (const [document, format, nom] of exports) {
      await utilisateur.click(dialogue.getByRole("button", { name: document }));
      await utilisateur.click(dialogue.getByRole("button", { name: format }));
      const chemin = join(pilote.dossier, `${f.cours}-${nom}`);
      await pilote.repondreDialogues(chemin);
      await utilisateur.click(dialogue.getByRole("button", { name: "Exporter" }));
      await waitFor(() => expect(dialogue.getByText(chemin)).toBeTruthy());
      sansEchec();
    }
    await utilisateur.click(dialogue.getByRole("button", { name: "Feuille de présence" }));
    await utilisateur.click(dialogue.getByRole("button", { name: "PDF" }));
    await utilisateur.click(dialogue.getByRole("button", { name: "Une page par séance (émargement)" }));
    const emargement = join(pilote.dossier, `${f.cours}-emargement.pdf`);
    await pilote.repondreDialogues(emargement);
    await utilisateur.click(dialogue.getByRole("button", { name: "Exporter" }));
    await waitFor(() => expect(dialogue.getByText(emargement)).toBeTruthy());
    sansEchec();

    const texte = (nom: string) =>
      lignesPdf(readFileSync(join(pilote.dossier, `${f.cours}-${nom}`))).map((l) => l.texte);
    // The date column is widened for the stored text: it stays on one line.
    expect(texte("journal.pdf").join("|")).toContain(
      "|1|16/12/20268h\u201310:000 hCMRoutageTD 3 (pour le bientôt)|2|6 oct.",
    );
    expect(texte("presence.pdf")).toEqual(expect.arrayContaining(["16/12/20266 oct."]));
    expect(texte("justificatifs.pdf")).toEqual(
      expect.arrayContaining(["16/12/2026RoutagePrésent", "16/12/2026RoutageAbsent", "+0,50hierParticipation"]),
    );
    expect(texte("emargement.pdf")).toEqual(
      expect.arrayContaining(["Séance 1 \u00b7 16/12/2026 \u00b7 8h\u201310:00 \u00b7 CM"]),
    );
  });
});
