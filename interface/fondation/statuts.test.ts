import { expect, it } from "vitest";
import { couleursStatut, lettresStatut, libellesStatut } from "./statuts";

it.each([
  ["present", "Présent", "P", "var(--vert)"],
  ["absent", "Absent", "A", "var(--rouge)"],
  ["retard", "Retard", "R", "var(--ambre)"],
  ["justifie", "Justifié", "J", "var(--bleu)"],
] as const)("the status %s", (statut, libelle, lettre, couleur) => {
  expect([libellesStatut[statut], lettresStatut[statut], couleursStatut[statut]]).toEqual([libelle, lettre, couleur]);
});

it("the tables follow the order of the schema's statuses", () => {
  expect(Object.keys(libellesStatut)).toEqual(["present", "absent", "retard", "justifie"]);
  expect(Object.keys(lettresStatut)).toEqual(Object.keys(couleursStatut));
});
