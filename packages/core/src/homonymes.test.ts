import { describe, expect, it } from "vitest";
import { avecPrecisions, precisionsDistinctives, textesDistincts } from "./homonymes";
import type { Homonyme } from "./homonymes";

const h = (texte: string, ...precisions: string[]): Homonyme => ({ texte, precisions });

describe("precisionsDistinctives", () => {
  it.each<[string, Homonyme[], string[][]]>([
    ["nothing to tell apart", [h("L2 Info A", "2025-2026"), h("L3 Info", "2025-2026")], [[], []]],
    ["an empty list", [], []],
    [
      "a class duplicated into the next year",
      [h("L2 Info A", "2025-2026"), h("L3 Info", "2025-2026"), h("L2 Info A", "2026-2027")],
      [["2025-2026"], [], ["2026-2027"]],
    ],
    [
      "the first detail suffices: the second is not shown",
      [h("Réseaux", "S1 2025-26", "2025-2026"), h("Réseaux", "S2 2025-26", "2025-2026")],
      [["S1 2025-26"], ["S2 2025-26"]],
    ],
    [
      "a detail shared by the whole group is left out",
      [h("Réseaux", "S1 2025-26", "2025-2026"), h("Réseaux", "S1 2025-26", "2026-2027")],
      [["2025-2026"], ["2026-2027"]],
    ],
    [
      "as many details as the group needs, for each of its records",
      [
        h("Réseaux", "S1 2025-26", "2025-2026"),
        h("Réseaux", "S1 2025-26", "2026-2027"),
        h("Réseaux", "S2 2025-26", "2025-2026"),
      ],
      [
        ["S1 2025-26", "2025-2026"],
        ["S1 2025-26", "2026-2027"],
        ["S2 2025-26", "2025-2026"],
      ],
    ],
    [
      "records alike in everything keep their details where others differ",
      [h("L2", "2025-2026"), h("L2", "2025-2026"), h("L2", "2026-2027")],
      [["2025-2026"], ["2025-2026"], ["2026-2027"]],
    ],
    ["records alike in everything: nothing to add", [h("L2", "2025-2026"), h("L2", "2025-2026")], [[], []]],
    ["an empty detail is not shown", [h("B1 Web", ""), h("B1 Web", "2025-2026")], [[], ["2025-2026"]]],
    ["a missing detail counts as empty", [h("B1 Web"), h("B1 Web", "Promo A")], [[], ["Promo A"]]],
    ["texts that differ only by case are not alike", [h("l2 info", "2025-2026"), h("L2 Info", "2026-2027")], [[], []]],
    [
      "texts that differ only by their Unicode form are alike",
      [h("Pre\u0301pa", "2025-2026"), h("Pr\u00E9pa", "2026-2027")],
      [["2025-2026"], ["2026-2027"]],
    ],
  ])("%s", (_cas, elements, attendu) => expect(precisionsDistinctives(elements)).toEqual(attendu));
});

describe("textesDistincts", () => {
  it.each<[Homonyme[], string[]]>([
    [
      [h("L2 Info A \u00b7 Licence 2", "2025-2026"), h("L2 Info A \u00b7 Licence 2", "2026-2027")],
      ["L2 Info A \u00b7 Licence 2 \u00b7 2025-2026", "L2 Info A \u00b7 Licence 2 \u00b7 2026-2027"],
    ],
    [
      [h("L2 Info A", "2025-2026"), h("L3", "2025-2026")],
      ["L2 Info A", "L3"],
    ],
  ])("%j", (elements, attendu) => {
    const textes = textesDistincts(elements);
    expect(textes).toEqual(attendu);
    for (const t of textes) expect(t).not.toMatch(/[\u00a0\u202f]/);
  });

  it("avecPrecisions joins with a middle dot between plain spaces", () => {
    expect(avecPrecisions("L2 Info A", ["2026-2027", "ESTN"])).toBe("L2 Info A \u00b7 2026-2027 \u00b7 ESTN");
    expect(avecPrecisions("L2 Info A", [])).toBe("L2 Info A");
  });
});
