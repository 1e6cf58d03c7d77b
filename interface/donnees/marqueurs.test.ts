import { expect, it } from "vitest";
import { groupes, marqueurs } from "./marqueurs";

it.each<[number, string]>([
  [1, "?"],
  [3, "?, ?, ?"],
])("marqueurs(%i)", (n, attendu) => {
  expect(marqueurs(n)).toBe(attendu);
});

it.each<[number, number, string]>([
  [1, 3, "(?, ?, ?)"],
  [2, 2, "(?, ?), (?, ?)"],
])("groupes(%i, %i)", (n, taille, attendu) => {
  expect(groupes(n, taille)).toBe(attendu);
});
