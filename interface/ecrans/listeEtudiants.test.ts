import { describe, expect, it } from "vitest";
import type { Etudiant } from "@velmor/core/modeles";
import { etudiantsAffiches, prochainNumero, texteBilan } from "./listeEtudiants";

const etudiant = (id: number, numero: string, nom: string, prenom = "", matricule = ""): Etudiant => ({
  id,
  classeId: 1,
  numero,
  nom,
  prenom,
  matricule,
  email: `${nom}@ecole.fr`,
  statut: "actif",
});

describe("prochainNumero", () => {
  it.each([
    [[], "01"],
    [["01", "12"], "13"],
    [["99"], "100"],
    [["07", "abc"], "08"],
    [["abc"], "01"],
  ])("%j gives %s", (numeros, attendu) =>
    expect(prochainNumero(numeros.map((n, i) => etudiant(i, n, `N${i}`)))).toBe(attendu),
  );
});

describe("etudiantsAffiches", () => {
  const liste = [etudiant(1, "01", "Durand", "Éloïse", "L2-01"), etudiant(2, "02", "Martin", "Eloi", "L2-02")];
  it.each([
    ["", [1, 2]],
    ["DUR", [1]],
    ["éloï", [1]],
    ["eloi", [2]],
    ["l2-02", [2]],
    ["durand élo", [1]],
    ["zzz", []],
  ])("%j keeps %j", (recherche, ids) => expect(etudiantsAffiches(liste, recherche).map((e) => e.id)).toEqual(ids));
});

describe("texteBilan", () => {
  it.each([
    [{ retenus: 1, doublons: 0, ignores: 0, sansPrenom: 0 }, "1 ligne retenue"],
    [{ retenus: 0, doublons: 0, ignores: 1, sansPrenom: 0 }, "0 ligne retenue · 1 ignorée"],
    [{ retenus: 2, doublons: 1, ignores: 0, sansPrenom: 0 }, "2 lignes retenues · 1 doublon écarté"],
    [{ retenus: 3, doublons: 2, ignores: 2, sansPrenom: 0 }, "3 lignes retenues · 2 doublons écartés · 2 ignorées"],
    [
      { retenus: 2, doublons: 0, ignores: 0, sansPrenom: 1 },
      "2 lignes retenues · certaines lignes n'ont pas de prénom, vérifiez l'ordre détecté",
    ],
  ])("%j", (bilan, attendu) => expect(texteBilan(bilan)).toBe(attendu));
});
