import { describe, expect, it } from "vitest";
import { creerGardeSortie } from "./gardeSortie";

describe("the guard of unsaved edits", () => {
  it("lets a way out go at once when no screen holds edits, also once they were withdrawn", () => {
    const garde = creerGardeSortie();
    const ecran = {};
    expect(garde.confirmerSortie()).toBe(true);
    garde.signaler(ecran, "Perdu");
    garde.signaler(ecran, null);
    const sorties: string[] = [];
    garde.quitter(() => sorties.push("partie"));
    expect([garde.confirmerSortie(), sorties, garde.question()]).toEqual([true, ["partie"], null]);
  });

  it.each([
    { reponse: false, sorties: [] },
    { reponse: true, sorties: ["partie"] },
  ])("asks with the screen's text and goes only on yes ($reponse)", async ({ reponse, sorties }) => {
    const garde = creerGardeSortie();
    garde.signaler({}, "L'appel n'est pas validé");
    const faites: string[] = [];
    garde.quitter(() => faites.push("partie"));
    expect([garde.question(), faites]).toEqual(["L'appel n'est pas validé", []]);
    garde.repondre(reponse);
    await Promise.resolve();
    expect([garde.question(), faites]).toEqual([null, sorties]);
  });

  it("a later way out replaces the question asked: the first one stays", async () => {
    const garde = creerGardeSortie();
    garde.signaler({}, "Perdu");
    const premiere = garde.confirmerSortie();
    const seconde = garde.confirmerSortie();
    garde.repondre(true);
    expect([await premiere, await seconde]).toEqual([false, true]);
  });
});
