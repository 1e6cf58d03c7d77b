// @vitest-environment jsdom
import { act, renderHook, waitFor } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { useAction } from "./useAction";

function differee() {
  let resoudre: () => void = () => {};
  let rejeter: (raison: unknown) => void = () => {};
  const promesse = new Promise<void>((ok, ko) => {
    resoudre = ok;
    rejeter = ko;
  });
  return { promesse, resoudre, rejeter };
}

describe("useAction", () => {
  it("`enCours` follows the action and falls back to false", async () => {
    const { result } = renderHook(() => useAction());
    const d = differee();
    let fin!: Promise<void>;
    act(() => {
      fin = result.current.executer(() => d.promesse);
    });
    expect(result.current.enCours).toBe(true);
    await act(async () => {
      d.resoudre();
      await fin;
    });
    expect(result.current).toMatchObject({ enCours: false, erreur: null });
  });

  it("a second call in the same tick, during the first action, starts nothing", async () => {
    const { result } = renderHook(() => useAction());
    const d = differee();
    const lancees: string[] = [];
    let premiere!: Promise<void>;
    let seconde!: Promise<void>;
    act(() => {
      premiere = result.current.executer(async () => {
        lancees.push("première");
        await d.promesse;
        throw new Error("Échec de la première");
      });
      seconde = result.current.executer(async () => {
        lancees.push("seconde");
        throw new Error("Échec de la seconde");
      });
    });
    await act(async () => {
      d.resoudre();
      await Promise.all([premiere, seconde]);
    });
    expect(lancees).toEqual(["première"]);
    expect(result.current.erreur).toBe("Échec de la première");
  });

  it.each([
    ["an error object gives its message", new Error("Classe introuvable."), "Classe introuvable."],
    ["a text from the host is kept as it is", "database sqlite:/x.db not loaded", "database sqlite:/x.db not loaded"],
    ["another value is turned into text", 42, "42"],
    [
      "a full disk gets its French sentence first",
      "error returned from database: (code: 13) database or disk is full",
      "Le disque est plein : libérez de la place, puis réessayez. Détail : error returned from database: (code: 13) database or disk is full",
    ],
    [
      "so does an error from the page",
      new Error("failed to open file at path: /a/b.pdf (os error 2)"),
      "Le fichier ou le dossier est introuvable. Détail : failed to open file at path: /a/b.pdf (os error 2)",
    ],
  ])("%s", async (_cas, echec, attendu) => {
    const { result } = renderHook(() => useAction());
    await act(() => result.current.executer(() => Promise.reject(echec)));
    expect(result.current).toMatchObject({ enCours: false, erreur: attendu });
  });

  it("the next action clears the error as soon as it starts, and so does `effacerErreur`", async () => {
    const { result } = renderHook(() => useAction());
    await act(() => result.current.executer(() => Promise.reject("panne")));
    const d = differee();
    act(() => {
      void result.current.executer(() => d.promesse);
    });
    expect(result.current.erreur).toBeNull();
    await act(async () => d.rejeter("seconde panne"));
    await waitFor(() => expect(result.current.erreur).toBe("seconde panne"));
    act(() => result.current.effacerErreur());
    expect(result.current.erreur).toBeNull();
  });

  it("once an action has ended, the next one starts", async () => {
    const { result } = renderHook(() => useAction());
    const lancees: number[] = [];
    await act(() => result.current.executer(async () => void lancees.push(1)));
    await act(() => result.current.executer(async () => void lancees.push(2)));
    expect(lancees).toEqual([1, 2]);
  });
});
