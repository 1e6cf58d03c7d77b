// The page's list of commands against the host's: each command the page
// sends is served and granted by the host built from the same library, and
// each the host grants and serves is one the page declares.

import { readFileSync } from "node:fs";
import { describe, expect, it } from "vitest";
import { utiliserPilote } from "../test/pilote";
import { nomsCommandes } from "./commandes";
import { transportCourant } from "./transport";

utiliserPilote();

// Served for the dialog service's message box, which no screen asks for.
const serviesSansLaPage = ["plugin:dialog|message"];

// The groups of commands the host grants and serves, as its table lists them.
function commandesDeLHote(): string[] {
  const source = readFileSync(new URL("../../manifest/permissions.cpp", import.meta.url), "utf8");
  const table = /static const std::array<Groupe, \d+> g = \{\{([\s\S]*?)\}\};/.exec(source)?.[1] ?? "";
  return [...table.matchAll(/\{"(\w+)", \{([^}]*)\}\}/g)].flatMap(([, groupe, commandes]) =>
    [...commandes!.matchAll(/"(\w+)"/g)].map(([, commande]) => `plugin:${groupe}|${commande}`),
  );
}

describe("the page's commands and the host's", () => {
  it.each(nomsCommandes)("%s is served and granted by the host", async (commande) => {
    // Without its arguments: the reply names what is missing, or refuses the body.
    const reponse = await transportCourant()
      .envoyer(commande, {})
      .then(
        () => "",
        (echec: unknown) => String(echec),
      );
    expect(reponse).not.toMatch(/not allowed by ACL|not found/);
  });

  it("declares every command the host grants and serves, but the ones no screen asks for", () => {
    const hote = commandesDeLHote();
    expect(hote.length).toBeGreaterThan(20);
    expect(hote.filter((c) => !serviesSansLaPage.includes(c)).sort()).toEqual([...nomsCommandes].sort());
  });
});
