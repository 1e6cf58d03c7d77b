// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it } from "vitest";
import { Frise } from "./Frise";
import type { SegmentFrise } from "./Frise";

afterEach(cleanup);

const segments: SegmentFrise[] = [
  { id: "a1", etat: "tenue", libelle: "N°1 · 6 oct." },
  { id: "b2", etat: "brouillon", libelle: "N°2 · 13 oct." },
  { id: "c3", etat: "eval", libelle: "N°3 · 20 oct." },
  { id: null, etat: "vide", libelle: "Estimée · 27 oct." },
];

describe("Frise", () => {
  it("draws one bar per segment, with its state's class, the selection included", () => {
    render(<Frise segments={segments} sel="b2" />);
    const barres = screen.getAllByRole("button");
    expect(barres.map((b) => [b.className, b.getAttribute("aria-label"), b.title])).toEqual([
      ["tenue", "N°1 · 6 oct.", "N°1 · 6 oct."],
      ["brouillon sel", "N°2 · 13 oct.", "N°2 · 13 oct."],
      ["eval", "N°3 · 20 oct.", "N°3 · 20 oct."],
      ["vide", "Estimée · 27 oct.", "Estimée · 27 oct."],
    ]);
  });

  it("with no selection, no bar has `sel`", () => {
    const { container } = render(<Frise segments={segments} sel={null} />);
    expect(container.querySelectorAll(".sel")).toHaveLength(0);
  });

  it("a click gives the id; an estimate is disabled and gives nothing", async () => {
    const choisis: string[] = [];
    render(<Frise segments={segments} onSel={(id) => choisis.push(id)} />);
    await userEvent.click(screen.getByRole("button", { name: "N°3 · 20 oct." }));
    const estimee = screen.getByRole("button", { name: "Estimée · 27 oct." }) as HTMLButtonElement;
    expect(estimee.disabled).toBe(true);
    await userEvent.click(estimee);
    expect(choisis).toEqual(["c3"]);
  });

  it("the legend: four entries, then the given text at the end of the line", () => {
    const { container } = render(<Frise segments={[]} legende="12 séances · 24 h" />);
    const legende = container.querySelector("div.frise-leg.fin")!;
    const entrees = Array.from(legende.children).map((e) => e.textContent);
    expect(entrees).toEqual([" tenue", " brouillon", " évaluation", " à venir", "12 séances · 24 h"]);
    const fonds = Array.from(legende.querySelectorAll("i.pastille")).map((i) => (i as HTMLElement).style.background);
    expect(fonds).toEqual(["var(--encre)", "var(--stabilo)", "var(--rouge)", "var(--trait2)"]);
  });
});
