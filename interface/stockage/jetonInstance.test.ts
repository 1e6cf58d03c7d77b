import { afterEach, describe, expect, it, vi } from "vitest";
import type { Transport } from "../hote/transport";

const jetonHote = "0b8f5c1e-7d2a-4c3b-9e4f-5a6b7c8d9e0f";
const formeUuid = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

// The web view's session storage of one run, as far as the token needs it.
class Stockage {
  readonly valeurs = new Map<string, string>();
  getItem(cle: string): string | null {
    return this.valeurs.get(cle) ?? null;
  }
  setItem(cle: string, valeur: string): void {
    this.valeurs.set(cle, valeur);
  }
}

function pont(jeton: string | undefined): Transport {
  return {
    libelleFenetre: "main",
    jetonInstance: jeton,
    envoyer: () => Promise.reject("no host here"),
    enregistrerRappel: () => 0,
    retirerRappel: () => undefined,
  };
}

// One load of the page: its modules are new, the bridge and the storage are
// those the web view gives it.
async function chargerPage(stockage: Stockage, jeton: string | undefined): Promise<string> {
  vi.resetModules();
  vi.stubGlobal("window", { __VELMOR_PONT__: pont(jeton) });
  vi.stubGlobal("sessionStorage", stockage);
  const { jetonInstance } = await import("./jetonInstance");
  return jetonInstance();
}

afterEach(() => {
  vi.unstubAllGlobals();
});

describe("the instance token", () => {
  it("is the host's, across a reload and after the page's process died with its storage", async () => {
    const stockage = new Stockage();
    expect(await chargerPage(stockage, jetonHote)).toBe(jetonHote);
    expect(stockage.getItem("velmor-jeton-instance")).toBe(jetonHote);
    expect(await chargerPage(stockage, jetonHote)).toBe(jetonHote);
    // A new web process starts with an empty storage; the host still has it.
    expect(await chargerPage(new Stockage(), jetonHote)).toBe(jetonHote);
  });

  it("is made by the page without a host token, kept across a reload, new at the next run", async () => {
    const stockage = new Stockage();
    const premier = await chargerPage(stockage, undefined);
    expect(premier).toMatch(formeUuid);
    expect(await chargerPage(stockage, undefined)).toBe(premier);
    // A host token of another form is not taken: the page makes its own.
    const suivant = await chargerPage(new Stockage(), "pas un uuid");
    expect(suivant).toMatch(formeUuid);
    expect(suivant).not.toBe(premier);
  });
});
