// @vitest-environment jsdom
import { existsSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { configure, waitFor } from "@testing-library/react";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { utiliserPilote } from "../test/pilote";
import { dossierNeuf } from "../test/stockage/donneesDeTest";
import { remplacerMinuterie } from "./minuterie";
import { MinuterieDeTest } from "../test/stockage/MinuterieDeTest";
import { TransportDeTest } from "../test/stockage/TransportDeTest";
import { cheminVerrou } from "./verrou";

const pilote = utiliserPilote();
configure({ asyncUtilTimeout: 15000 });

document.body.innerHTML = '<div id="racine"></div>';
let ouvrir: typeof import("./ouvrirApplication");
let racine: typeof import("./racine");

beforeAll(async () => {
  remplacerMinuterie(new MinuterieDeTest());
  ouvrir = await import("./ouvrirApplication");
  racine = await import("./racine");
});

afterAll(() => {
  racine.racineRendu.unmount();
  remplacerMinuterie(null);
});

// The driver's window can be destroyed once: one close story per file.
describe("an open application and its window", () => {
  it("is held open by the first close request and ended at once by a second one", async () => {
    const chemin = join(dossierNeuf(pilote), "nouveau", "velmor.db");
    await ouvrir.ouvrirApplication(chemin, null);
    await waitFor(() =>
      expect(document.querySelector(`div.fin.num[title="${chemin}"]`)?.textContent).toBe("velmor.db"),
    );
    expect(existsSync(cheminVerrou(chemin))).toBe(true);

    const transport = TransportDeTest.installer();
    transport.retenir("plugin:sql|execute");
    expect(await pilote.transport().demanderFermeture()).toBe(false);
    await waitFor(() => expect(transport.nombreRetenus()).toBe(1));
    expect(await pilote.transport().fenetreDetruite()).toBe(false);

    await pilote.transport().demanderFermeture();
    await waitFor(async () => expect(await pilote.transport().fenetreDetruite()).toBe(true));

    // The cut-short work still finishes in the page: its copy, then the release.
    await transport.relacher();
    transport.retirer();
    await waitFor(() => expect(existsSync(cheminVerrou(chemin))).toBe(false));
    expect(readdirSync(join(chemin, "..", "sauvegardes")).filter((n) => n.endsWith(".db"))).toHaveLength(1);
  });
});
