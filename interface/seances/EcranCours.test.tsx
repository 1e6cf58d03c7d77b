// @vitest-environment jsdom
import { act, cleanup, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { baseMigree, seanceDeTest } from "../test/donnees/baseDeTest";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { afficher, bloc, coursAvecClasse, lecturesCours, lieu, observerLectures } from "../test/seances/seancesDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(cleanup);

const segments = () => Array.from(document.querySelectorAll<HTMLButtonElement>(".frise button"));
const legende = () => document.querySelector(".frise-leg > span:last-child")!.textContent;
const onglets = () =>
  screen.getAllByRole("tab").map((t) => [t.textContent, t.className, t.getAttribute("aria-selected")]);
const titrePage = async () => (await screen.findByRole("heading", { level: 1 })).textContent;

async function coursPret(volume = 30) {
  const { base, depots } = await baseMigree(pilote);
  const c = await coursAvecClasse(depots, ["Ana"], { volume });
  return { base, depots, ...c };
}

describe("EcranCours", () => {
  it("the header, the timeline with its estimates and the legend of a course without sessions", async () => {
    const p = await coursPret(30);
    await afficher(p.depots, `/cours/${p.cours}`);
    expect(await titrePage()).toBe("Réseaux");
    expect(document.querySelector("h1")!.previousElementSibling!.textContent).toBe(
      "IUT Nord \u00b7 L2 Info \u00b7 S1 2025-26",
    );
    expect(segments()).toHaveLength(10);
    expect(segments().every((b) => b.disabled && b.className === "vide")).toBe(true);
    expect(segments()[0]!.getAttribute("aria-label")).toBe("Séance à venir (estimation)");
    expect(legende()).toBe("0 séance \u00b7 0 h sur 30 h");
    await waitFor(() => expect(lieu()).toBe(`/cours/${p.cours}/seances`));
  });

  it("the legend counts every session and adds up the hours of held sessions only", async () => {
    const p = await coursPret(22.5);
    await seanceDeTest(p.depots, p.cours, { heureDebut: "08:00", heureFin: "09:30" }, "complete");
    await seanceDeTest(p.depots, p.cours, { date: "2025-10-13" }, "brouillon");
    await seanceDeTest(p.depots, p.cours, { date: "2025-10-20" }, "prevue");
    await afficher(p.depots, `/cours/${p.cours}`);
    await titrePage();
    expect(legende()).toBe("3 séances \u00b7 3 h 30 sur 22,5 h");
    expect(
      segments()
        .slice(0, 3)
        .map((b) => [b.className, b.getAttribute("aria-label")]),
    ).toEqual([
      ["tenue", "Séance 1, 6 oct."],
      ["brouillon", "Séance 2, 13 oct."],
      ["vide", "Séance 3, 20 oct."],
    ]);
  });

  it("the five tabs, the bubble counting drafts, and moving from one tab to another", async () => {
    const p = await coursPret();
    await seanceDeTest(p.depots, p.cours, {}, "brouillon");
    await seanceDeTest(p.depots, p.cours, { date: "2025-10-13" }, "brouillon");
    const utilisateur = await afficher(p.depots, `/cours/${p.cours}`);
    await titrePage();
    // The bare course route draws its heading first, then moves to its first tab.
    await screen.findAllByRole("tab");
    expect(onglets()).toEqual([
      ["Velmor de texte2", "b pri", "true"],
      ["Étudiants", "b fant", "false"],
      ["Notes et CC", "b fant", "false"],
      ["Statistiques", "b fant", "false"],
      ["Réglages du cours", "b fant", "false"],
    ]);
    expect(screen.getAllByRole("tab")[0]!.querySelector(".bulle.rouge")!.textContent).toBe("2");
    await utilisateur.click(screen.getByRole("tab", { name: "Étudiants" }));
    expect(lieu()).toBe(`/cours/${p.cours}/etudiants`);
    expect(screen.getByRole("tab", { name: "Étudiants" }).getAttribute("aria-selected")).toBe("true");
    expect(screen.getByRole("tab", { name: /^Velmor de texte/ }).getAttribute("aria-selected")).toBe("false");
  });

  it("without drafts, no bubble", async () => {
    const p = await coursPret();
    await seanceDeTest(p.depots, p.cours, {}, "complete");
    await afficher(p.depots, `/cours/${p.cours}/etudiants`);
    await titrePage();
    expect(screen.getByRole("tab", { name: "Velmor de texte" }).querySelector(".bulle")).toBeNull();
  });

  it("the bare route keeps `sel`; the timeline highlights only the chosen session", async () => {
    const p = await coursPret();
    const a = await seanceDeTest(p.depots, p.cours, {}, "complete");
    const b = await seanceDeTest(p.depots, p.cours, { date: "2025-10-13" }, "complete");
    await afficher(p.depots, `/cours/${p.cours}?sel=${a}`);
    await waitFor(() => expect(lieu()).toBe(`/cours/${p.cours}/seances?sel=${a}`));
    expect(
      segments()
        .map((s) => s.className)
        .slice(0, 2),
    ).toEqual(["tenue sel", "tenue"]);
    expect(screen.getByRole("row", { selected: true }).querySelector("td")!.textContent).toBe("1");
    expect(b).not.toBe(a);
  });

  it("a click on the timeline, from another tab, opens the class log tab on that session", async () => {
    const p = await coursPret();
    await seanceDeTest(p.depots, p.cours, {}, "complete");
    const b = await seanceDeTest(p.depots, p.cours, { date: "2025-10-13" }, "complete");
    const utilisateur = await afficher(p.depots, `/cours/${p.cours}/etudiants`);
    await titrePage();
    expect(segments().some((s) => s.className.includes("sel"))).toBe(false);
    await utilisateur.click(screen.getByRole("button", { name: "Séance 2, 13 oct." }));
    expect(lieu()).toBe(`/cours/${p.cours}/seances?sel=${b}`);
    expect(segments()[1]!.className).toBe("tenue sel");
    expect(screen.getByRole("tab", { name: "Velmor de texte" }).getAttribute("aria-selected")).toBe("true");
  });

  it("a path that names no tab shows the header and the timeline, nothing below", async () => {
    const p = await coursPret();
    await afficher(p.depots, `/cours/${p.cours}/inconnu`);
    await titrePage();
    expect(segments()).toHaveLength(10);
    expect(screen.queryByRole("tablist")).toBeNull();
    expect(document.querySelector("table, section.bloc")).toBeNull();
  });

  it.each([
    ["notes", "Notes et CC", "Contrôle continu"],
    ["stats", "Statistiques", "Distribution du CC final"],
    ["reglages", "Réglages du cours", "Règle de calcul du contrôle continu"],
  ])("`%s` selects its tab and shows its panel under the tab bar", async (chemin, onglet, panneau) => {
    const p = await coursPret();
    await afficher(p.depots, `/cours/${p.cours}/${chemin}`);
    await titrePage();
    expect(within(screen.getByRole("tablist")).getByRole("tab", { selected: true }).textContent).toBe(onglet);
    expect(bloc(panneau)).toBeTruthy();
  });

  it("an archived course shows nothing", async () => {
    const p = await coursPret();
    await p.depots.cours.archiver(p.cours);
    // The data loader finds an archived course; the store does not list it.
    const { depots, repondu } = observerLectures(p.depots, lecturesCours);
    await afficher(depots, `/cours/${p.cours}`);
    await repondu;
    await act(async () => {});
    expect(screen.queryByRole("heading")).toBeNull();
    expect(document.querySelector(".frise")).toBeNull();
  });
});
