// @vitest-environment jsdom
import { act, cleanup, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { useChargement } from "./useChargement";
import type { Chargement, Publier } from "./useChargement";

afterEach(cleanup);

interface Reponse {
  reussir: (valeur: string) => void;
  echouer: (raison: unknown) => void;
  publier: Publier<string>;
}

// Each load the hook starts waits for the test to answer it, by its rank.
function monter() {
  const reponses: Reponse[] = [];
  const charger = (publier: Publier<string>) =>
    new Promise<string>((reussir, echouer) => reponses.push({ reussir, echouer, publier }));
  const rendu = renderHook(({ cle }: { cle: number }) => useChargement(charger, [cle]), { initialProps: { cle: 0 } });
  return { ...rendu, reponses };
}

type Etape = { cle: number } | { recharger: true } | { ok: number; valeur: string } | { ko: number; raison: unknown };

const etat = ({ donnees, erreur, enCours }: Chargement<string>) => ({ donnees, erreur, enCours });

describe("useChargement", () => {
  it.each<[string, Etape[], ReturnType<typeof etat>]>([
    ["the first answer lands", [{ ok: 0, valeur: "a" }], { donnees: "a", erreur: null, enCours: false }],
    [
      "of two overlapping loads the later wins when it answers last",
      [{ cle: 1 }, { ok: 0, valeur: "ancienne" }, { ok: 1, valeur: "nouvelle" }],
      { donnees: "nouvelle", erreur: null, enCours: false },
    ],
    [
      "of two overlapping loads the later wins when it answers first",
      [{ cle: 1 }, { ok: 1, valeur: "nouvelle" }, { ok: 0, valeur: "ancienne" }],
      { donnees: "nouvelle", erreur: null, enCours: false },
    ],
    [
      "a reload overtaken by a newer one lands nothing",
      [
        { ok: 0, valeur: "a" },
        { recharger: true },
        { recharger: true },
        { ok: 2, valeur: "c" },
        { ok: 1, valeur: "b" },
      ],
      { donnees: "c", erreur: null, enCours: false },
    ],
    [
      "an older load's failure after a newer success is dropped",
      [{ cle: 1 }, { ok: 1, valeur: "nouvelle" }, { ko: 0, raison: "database sqlite:/x.db not loaded" }],
      { donnees: "nouvelle", erreur: null, enCours: false },
    ],
    [
      "a failure is kept beside the former data",
      [{ ok: 0, valeur: "a" }, { cle: 1 }, { ko: 1, raison: "database sqlite:/x.db not loaded" }],
      { donnees: "a", erreur: "database sqlite:/x.db not loaded", enCours: false },
    ],
    [
      "a page failure gives its message",
      [{ ko: 0, raison: new Error("Classe introuvable.") }],
      { donnees: null, erreur: "Classe introuvable.", enCours: false },
    ],
    [
      "a failure stays while the next load runs",
      [{ ko: 0, raison: "refus" }, { recharger: true }],
      { donnees: null, erreur: "refus", enCours: true },
    ],
    [
      "the next success clears the failure",
      [{ ko: 0, raison: "refus" }, { recharger: true }, { ok: 1, valeur: "b" }],
      { donnees: "b", erreur: null, enCours: false },
    ],
  ])("%s", async (_, etapes, attendu) => {
    const { result, rerender, reponses } = monter();
    for (const etape of etapes) {
      await act(async () => {
        if ("cle" in etape) rerender({ cle: etape.cle });
        else if ("recharger" in etape) void result.current.recharger().catch(() => undefined);
        else if ("ok" in etape) reponses[etape.ok]!.reussir(etape.valeur);
        else reponses[etape.ko]!.echouer(etape.raison);
      });
    }
    expect(etat(result.current)).toEqual(attendu);
  });

  it("a change in memory lands at once; with no load running it starts none", async () => {
    const { result, reponses } = monter();
    await act(async () => reponses[0]!.reussir("a"));
    await act(async () => result.current.modifier((avant) => `${avant} + note`));
    expect(etat(result.current)).toEqual({ donnees: "a + note", erreur: null, enCours: false });
    expect(reponses).toHaveLength(1);
  });

  it("a load that read the file before a change in memory lands nothing; the one started in its place does", async () => {
    const { result, reponses } = monter();
    await act(async () => reponses[0]!.reussir("a"));
    await act(async () => void result.current.recharger());
    await act(async () => result.current.modifier((avant) => `${avant} + note`));
    expect(reponses).toHaveLength(3);
    await act(async () => reponses[1]!.reussir("lue avant la note"));
    expect(result.current.donnees).toBe("a + note");
    await act(async () => reponses[2]!.reussir("relue avec la note"));
    expect(result.current.donnees).toBe("relue avec la note");
  });

  it("is loading from the first render, before any answer", () => {
    const { result } = monter();
    expect(etat(result.current)).toEqual({ donnees: null, erreur: null, enCours: true });
  });

  it("recharger rejects with the failure for its caller, and resolves once its answer landed", async () => {
    const { result, reponses } = monter();
    await act(async () => reponses[0]!.reussir("a"));
    let echec: unknown = null;
    await act(async () => {
      const attente = result.current.recharger().catch((e: unknown) => void (echec = e));
      reponses[1]!.echouer("refus");
      await attente;
    });
    expect(echec).toBe("refus");
    await act(async () => {
      const attente = result.current.recharger();
      reponses[2]!.reussir("c");
      await attente;
    });
    expect(result.current.donnees).toBe("c");
  });

  it("a part published by the latest load shows before its answer; an overtaken load's part does not", async () => {
    const { result, reponses } = monter();
    await act(async () => reponses[0]!.reussir("a"));
    await act(async () => void result.current.recharger());
    await act(async () => reponses[0]!.publier((avant) => `${avant} + ancienne`));
    expect(result.current.donnees).toBe("a");
    await act(async () => reponses[1]!.publier((avant) => `${avant} + partie`));
    expect(etat(result.current)).toEqual({ donnees: "a + partie", erreur: null, enCours: true });
    await act(async () => reponses[1]!.reussir("b"));
    expect(result.current.donnees).toBe("b");
  });

  it("a part published for a new key builds on none of the former key's data", async () => {
    const { result, rerender, reponses } = monter();
    await act(async () => reponses[0]!.reussir("classe A"));
    await act(async () => rerender({ cle: 1 }));
    const bases: (string | null)[] = [];
    await act(async () =>
      reponses[1]!.publier((avant) => {
        bases.push(avant);
        return "classe B, début";
      }),
    );
    expect(bases.every((b) => b === null)).toBe(true);
    expect(etat(result.current)).toEqual({ donnees: "classe B, début", erreur: null, enCours: true });
  });

  it("a load still running when the screen goes lands nothing, not even a part", async () => {
    const { unmount, reponses } = monter();
    unmount();
    const parties: (string | null)[] = [];
    await act(async () =>
      reponses[0]!.publier((avant) => {
        parties.push(avant);
        return "partie";
      }),
    );
    await act(async () => reponses[0]!.reussir("tardive"));
    expect(parties).toEqual([]);
  });
});
