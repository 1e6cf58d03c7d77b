// @vitest-environment jsdom
import { cleanup, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { remplacerHorloge } from "@velmor/core/horloge";
import type { StatutSeance } from "@velmor/core/modeles";
import { baseMigree, compter, etudiantsDeTest } from "../test/donnees/baseDeTest";
import { reinitialiserEtatApplication, useEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { appelPret as preparer, ouvrirAppel as ouvrir, tuile } from "../test/seances/appelDeTest";
import { afficher, bouton, coursAvecClasse, lieu, statutsStockes } from "../test/seances/seancesDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(() => {
  cleanup();
  remplacerHorloge(null);
});

const appelPret = (noms?: string[], statut?: StatutSeance) => preparer(pilote, noms, statut);

describe("DialogueBonusMalus", () => {
  const dialogue = () => screen.getByRole("dialog", { name: "P-Ana Ana" });
  const aide = () => within(dialogue()).getAllByText(/pour un (malus|bonus)/)[0]!.textContent;

  it('opens on a right click without changing the status; values, reasons, help and "Consigner"', async () => {
    const p = await appelPret(["Ana"]);
    const utilisateur = await ouvrir(p);
    await utilisateur.pointer({ keys: "[MouseRight]", target: tuile("Ana") });
    expect(tuile("Ana").dataset.st).toBe("P");
    const d = within(dialogue());
    expect(d.getByText("Bonus ou malus — consigné à la validation de l'appel.")).toBeTruthy();
    const puces = dialogue().querySelectorAll(".pastilles");
    expect(Array.from(puces[0]!.querySelectorAll("button")).map((b) => b.textContent)).toEqual([
      "\u22120,50",
      "\u22120,25",
      "+0,25",
      "+0,50",
    ]);
    expect(Array.from(puces[1]!.querySelectorAll("button")).map((b) => b.textContent)).toEqual([
      "Passage au tableau",
      "Bonne question",
      "Aide au binôme",
      "Téléphone",
      "Bavardage",
    ]);
    const consigner = d.getByRole("button", { name: "Consigner" }) as HTMLButtonElement;
    expect(aide()).toBe("Facultatif pour un bonus, recommandé.");
    expect(consigner.disabled).toBe(true);
    expect(consigner.title).toBe("");

    await utilisateur.click(d.getByRole("button", { name: "\u22120,25" }));
    expect(d.getByRole("button", { name: "\u22120,25" }).getAttribute("aria-pressed")).toBe("true");
    expect(aide()).toBe("Obligatoire pour un malus.");
    expect(consigner.disabled).toBe(true);
    expect(consigner.title).toBe("Motif obligatoire pour un malus");
    await utilisateur.type(d.getByLabelText("Motif"), "   ");
    expect(consigner.disabled).toBe(true);
    await utilisateur.click(d.getByRole("button", { name: "Bavardage" }));
    expect((d.getByLabelText("Motif") as HTMLInputElement).value).toBe("Bavardage");
    expect(d.getByRole("button", { name: "Bavardage" }).getAttribute("aria-pressed")).toBe("true");
    expect(consigner.disabled).toBe(false);
    expect(consigner.title).toBe("");
    await utilisateur.type(d.getByLabelText("Motif"), " ");
    expect(d.getByRole("button", { name: "Bavardage" }).getAttribute("aria-pressed")).toBe("false");

    await utilisateur.click(d.getByRole("button", { name: "Annuler" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(tuile("Ana").querySelector(".sol")).toBeNull();
    // Each opening starts afresh.
    await utilisateur.pointer({ keys: "[MouseRight]", target: tuile("Ana") });
    expect((within(dialogue()).getByLabelText("Motif") as HTMLInputElement).value).toBe("");
    await utilisateur.keyboard("{Escape}");
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it.each([
    ["+0,25", "", "+0,25"],
    ["\u22120,50", "", null],
    ["\u22120,50", "Retard", "\u22120,50"],
  ])('Enter in the reason (%s, reason "%s") records as "Consigner" does', async (valeur, motif, net) => {
    const p = await appelPret(["Ana"]);
    const utilisateur = await ouvrir(p);
    await utilisateur.pointer({ keys: "[MouseRight]", target: tuile("Ana") });
    const d = within(dialogue());
    await utilisateur.click(d.getByRole("button", { name: valeur }));
    await utilisateur.type(d.getByLabelText("Motif"), `${motif}{Enter}`);
    expect(screen.queryByRole("dialog") === null).toBe(net !== null);
    expect(tuile("Ana").querySelector(".sol")?.textContent ?? null).toBe(net);
    expect(tuile("Ana").dataset.st).toBe("P");
  });

  it("records the pending points; validating writes marks and events dated today, then opens the session sheet", async () => {
    const p = await appelPret(["Ana", "Ben", "Cyr"]);
    const [ana, ben, cyr] = p.etudiants as [number, number, number];
    const [hors] = await etudiantsDeTest(p.depots, p.classe, ["Hors"]);
    await p.depots.presences.enregistrerAppel(p.seance, [{ etudiantId: hors!, statut: "absent" }]);
    await p.base.execute("UPDATE seance SET statut = 'prevue' WHERE id = ?", [p.seance]);
    await p.depots.cours.desinscrire(p.cours, hors!);
    // A day long after the session: the events carry the day of validation.
    remplacerHorloge(() => new Date(2025, 10, 3, 23, 30));
    const utilisateur = await ouvrir(p);

    const consigner = async (nom: string, valeur: string, motif?: string) => {
      await utilisateur.pointer({ keys: "[MouseRight]", target: tuile(nom) });
      const d = within(screen.getByRole("dialog"));
      await utilisateur.click(d.getByRole("button", { name: valeur }));
      if (motif !== undefined) await utilisateur.type(d.getByLabelText("Motif"), motif);
      await utilisateur.click(d.getByRole("button", { name: "Consigner" }));
    };
    await consigner("Ana", "+0,25");
    expect(tuile("Ana").querySelector(".sol")!.textContent).toBe("+0,25");
    expect((tuile("Ana").querySelector(".sol") as HTMLElement).style.color).toBe("var(--vert)");
    await consigner("Ana", "\u22120,25", "  Bavardage  ");
    expect(tuile("Ana").querySelector(".sol")).toBeNull();
    await consigner("Ben", "\u22120,50", "Téléphone");
    expect(tuile("Ben").querySelector(".sol")!.textContent).toBe("\u22120,50");
    expect((tuile("Ben").querySelector(".sol") as HTMLElement).style.color).toBe("var(--rouge)");
    await utilisateur.click(tuile("Cyr"));

    await utilisateur.click(bouton("Valider et ouvrir la fiche de séance"));
    await waitFor(() => expect(lieu()).toBe(`/seances/${p.seance}`));

    expect(await statutsStockes(p.depots, p.seance)).toEqual({ [ana]: "present", [ben]: "present", [cyr]: "absent" });
    expect((await p.depots.seances.obtenir(p.seance))!.statut).toBe("brouillon");
    const evenements = (await p.depots.evenements.listerParCours(p.cours)).reverse();
    expect(evenements.map(({ id: _id, ...e }) => e)).toEqual([
      { coursId: p.cours, etudiantId: ana, seanceId: p.seance, valeur: 0.25, motif: "", date: "2025-11-03" },
      { coursId: p.cours, etudiantId: ana, seanceId: p.seance, valeur: -0.25, motif: "Bavardage", date: "2025-11-03" },
      { coursId: p.cours, etudiantId: ben, seanceId: p.seance, valeur: -0.5, motif: "Téléphone", date: "2025-11-03" },
    ]);
    // The store was refreshed: the session now counts as a draft.
    expect(useEtatApplication.getState().statistiques.get(p.cours)!.brouillons).toBe(1);
  });

  it.each([
    ["complete", "complete"],
    ["brouillon", "brouillon"],
    ["prevue", "brouillon"],
  ] as const)("validating the roll call of a `%s` session leaves it `%s`", async (avant, apres) => {
    const p = await appelPret(["Ana"], avant);
    const utilisateur = await ouvrir(p);
    await utilisateur.click(bouton("Valider et ouvrir la fiche de séance"));
    await waitFor(() => expect(lieu()).toBe(`/seances/${p.seance}`));
    expect((await p.depots.seances.obtenir(p.seance))!.statut).toBe(apres);
  });

  it("correcting a roll call keeps the events already written and adds the new ones", async () => {
    const p = await appelPret(["Ana"], "brouillon");
    const ana = p.etudiants[0]!;
    await p.depots.evenements.creer({
      coursId: p.cours,
      etudiantId: ana,
      seanceId: p.seance,
      valeur: 0.5,
      motif: "Avant",
      date: "2025-10-06",
    });
    const utilisateur = await ouvrir(p);
    expect(tuile("Ana").querySelector(".sol")).toBeNull();
    await utilisateur.pointer({ keys: "[MouseRight]", target: tuile("Ana") });
    await utilisateur.click(within(screen.getByRole("dialog")).getByRole("button", { name: "+0,50" }));
    await utilisateur.click(within(screen.getByRole("dialog")).getByRole("button", { name: "Consigner" }));
    await utilisateur.click(bouton("Valider et ouvrir la fiche de séance"));
    await waitFor(() => expect(lieu()).toBe(`/seances/${p.seance}`));
    expect((await p.depots.evenements.listerParCours(p.cours)).map((e) => e.motif).sort()).toEqual(["", "Avant"]);
  });
});

describe("EcranAppel when the validation fails", () => {
  it("a refused validation keeps the screen and the message; the next one writes no event twice", async () => {
    const p = await appelPret(["Ana", "Ben"]);
    const [ana, ben] = p.etudiants as [number, number];
    const utilisateur = await ouvrir(p);
    for (const nom of ["Ana", "Ben"]) {
      await utilisateur.pointer({ keys: "[MouseRight]", target: tuile(nom) });
      await utilisateur.click(within(screen.getByRole("dialog")).getByRole("button", { name: "+0,25" }));
      await utilisateur.click(within(screen.getByRole("dialog")).getByRole("button", { name: "Consigner" }));
    }
    await utilisateur.click(tuile("Ben"));
    // The data file itself refuses Ben's event, after the marks and Ana's event.
    await p.base.execute(
      `CREATE TRIGGER refus BEFORE INSERT ON evenement WHEN NEW.etudiant_id = ${ben} BEGIN SELECT RAISE(ABORT, 'refus de test'); END`,
    );

    await utilisateur.click(bouton("Valider et ouvrir la fiche de séance"));
    const avis = await screen.findByRole("alert");
    expect(avis.textContent).toBe(
      "Échec de l'enregistrement de l'appel : La structure du fichier de données refuse cette modification : elle n'a pas été enregistrée. Détail : error returned from database: (code: 1811) refus de test",
    );
    expect(lieu()).toBe(`/cours/${p.cours}/appel/${p.seance}`);
    expect(tuile("Ben").dataset.st).toBe("A");
    expect(tuile("Ben").querySelector(".sol")!.textContent).toBe("+0,25");
    expect(await statutsStockes(p.depots, p.seance)).toEqual({ [ana]: "present", [ben]: "absent" });
    expect(await compter(p.base, "evenement")).toBe(1);

    await p.base.execute("DROP TRIGGER refus");
    await utilisateur.click(bouton("Valider et ouvrir la fiche de séance"));
    await waitFor(() => expect(lieu()).toBe(`/seances/${p.seance}`));
    const evenements = await p.depots.evenements.listerParCours(p.cours);
    expect(evenements.map((e) => e.etudiantId).sort()).toEqual([ana, ben].sort());
  });
});

describe("EcranAppel of a session received from the phone", () => {
  it("a pack id with path characters goes and comes back whole", async () => {
    const { base, depots } = await baseMigree(pilote);
    const c = await coursAvecClasse(depots, ["Ana"]);
    const id = "pack/7?x=1#fin";
    await base.execute(
      "INSERT INTO seance (id, cours_id, date, heure_debut, heure_fin, methode, statut, origine) " +
        "VALUES (?, ?, '2025-10-06', '08:00', '10:00', 'CM', 'brouillon', 'mobile')",
      [id, c.cours],
    );
    const utilisateur = await afficher(depots, `/cours/${c.cours}/appel/${encodeURIComponent(id)}`);
    await utilisateur.click(await screen.findByRole("button", { name: "Fermer" }));
    expect(lieu()).toBe(`/cours/${c.cours}/seances?sel=${encodeURIComponent(id)}`);
    cleanup();

    const autre = await afficher(depots, `/cours/${c.cours}/appel/${encodeURIComponent(id)}`);
    await autre.click(await screen.findByRole("button", { name: "Valider et ouvrir la fiche de séance" }));
    await waitFor(() => expect(lieu()).toBe(`/seances/${encodeURIComponent(id)}`));
    expect(await statutsStockes(depots, id)).toEqual({ [c.etudiants[0]!]: "present" });
  });
});
