// @vitest-environment jsdom
import { act } from "react";
import { describe, expect, it, vi } from "vitest";

// Renders through the page's own root, not Testing Library: updates go through act.
(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

describe("the page's root", () => {
  it("stops the script with a message when the page has no element racine", async () => {
    document.body.innerHTML = "";
    await expect(import("./racine")).rejects.toThrow("Élément racine introuvable");
    expect(document.body.innerHTML).toBe("");
  });

  it.each([
    ["an error object", new Error("database is locked"), "database is locked"],
    [
      "a host text",
      "failed to open file at path: /x with error: Permission denied (os error 13)",
      "Le système refuse l'accès à ce fichier ou à ce dossier. Détail : failed to open file at path: /x with error: Permission denied (os error 13)",
    ],
    [
      "a file that is not a database",
      "error returned from database: (code: 26) file is not a database",
      "Ce fichier n'est pas une base de données Velmor. Détail : error returned from database: (code: 26) file is not a database",
    ],
    ["a number", 42, "42"],
  ])("shows the fatal page with %s, replacing what was shown", async (_cas, erreur, message) => {
    vi.resetModules();
    document.body.innerHTML = '<div id="racine"><p>avant</p></div>';
    const { afficher } = await import("./racine");
    const { afficherErreurFatale } = await import("./afficherErreurFatale");
    act(() => afficher(<p className="ecran">écran</p>));
    const sorties = { onAutreFichier: async () => null, onNouvelleBase: () => undefined, onQuitter: () => undefined };
    act(() => afficherErreurFatale(erreur, sorties));
    const racine = document.getElementById("racine")!;
    expect(racine.querySelector("div.app h1")?.textContent).toBe("Impossible d'ouvrir velmor.db");
    expect(racine.querySelector("div.app p.note")?.textContent).toBe(message);
    expect(racine.querySelector(".ecran")).toBeNull();
    expect([...racine.querySelectorAll("button")].map((b) => b.textContent)).toEqual([
      "Ouvrir un autre fichier\u2026",
      "Créer une nouvelle base\u2026",
      "Quitter",
    ]);
  });
});
