import { existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { beforeEach, describe, expect, it } from "vitest";
import { utiliserPilote } from "../test/pilote";
import { enregistrerSous, filtresEnregistrement } from "./enregistrerSous";

const pilote = utiliserPilote();
let compteur = 0;
let dossier = "";

beforeEach(async () => {
  compteur += 1;
  dossier = join(pilote.dossier, `exports-${compteur}`);
  mkdirSync(dossier);
  await pilote.demandesDialogues();
});

describe("enregistrerSous", () => {
  it("proposes the stem with the format's extension and filter, then writes the bytes", async () => {
    const chemin = join(dossier, "releve.pdf");
    await pilote.repondreDialogues(chemin);
    const octets = new Uint8Array([0x25, 0x50, 0x44, 0x46, 0x00, 0xff]);
    expect(await enregistrerSous(octets, "velmor-de-texte-Reseaux-S1", "pdf")).toBe(chemin);
    expect([...readFileSync(chemin)]).toEqual([...octets]);
    expect(await pilote.demandesDialogues()).toEqual([
      {
        kind: "save",
        name: "velmor-de-texte-Reseaux-S1.pdf",
        folder: null,
        filters: [{ name: "Document PDF", extensions: ["pdf"] }],
      },
    ]);
  });

  it("writes a text as UTF-8 without byte-order mark", async () => {
    const chemin = join(dossier, "releve.csv");
    await pilote.repondreDialogues(chemin);
    await enregistrerSous("N\u00b0;Pr\u00e9nom\n01;\u00c9lo\u00efse", "releve", "csv");
    const octets = readFileSync(chemin);
    expect([...octets.subarray(0, 3)]).toEqual([0x4e, 0xc2, 0xb0]);
    expect(octets.toString("utf8")).toBe("N\u00b0;Pr\u00e9nom\n01;\u00c9lo\u00efse");
    expect((await pilote.demandesDialogues())[0]).toMatchObject({
      name: "releve.csv",
      filters: [{ name: "Fichier CSV", extensions: ["csv"] }],
    });
  });

  it("a cancelled dialog gives null and writes nothing", async () => {
    await pilote.repondreDialogues(null);
    expect(await enregistrerSous("x", "releve", "xlsx")).toBeNull();
    expect(readdirSync(dossier)).toEqual([]);
    expect((await pilote.demandesDialogues())[0]).toMatchObject({ kind: "save", name: "releve.xlsx" });
  });

  it("replaces an existing file", async () => {
    const chemin = join(dossier, "justificatifs.pdf");
    writeFileSync(chemin, "ancien contenu, plus long");
    await pilote.repondreDialogues(chemin);
    expect(await enregistrerSous("neuf", "justificatifs", "pdf")).toBe(chemin);
    expect(readFileSync(chemin, "utf8")).toBe("neuf");
    expect(readdirSync(dossier)).toEqual(["justificatifs.pdf"]);
  });

  it("an empty stem proposes the extension alone", async () => {
    await pilote.repondreDialogues(null);
    await enregistrerSous("x", "", "pdf");
    expect((await pilote.demandesDialogues())[0]).toMatchObject({ name: ".pdf" });
  });

  it("passes the host's failure on unchanged", async () => {
    const chemin = join(dossier, "absent", "releve.pdf");
    await pilote.repondreDialogues(chemin);
    const echec = await enregistrerSous(new Uint8Array([1]), "releve", "pdf").then(
      () => "",
      (e: unknown) => e,
    );
    expect(echec).toBe(`failed to open file at path: ${chemin} with error: No such file or directory (os error 2)`);
    expect(existsSync(chemin)).toBe(false);
  });

  it.each([
    ["pdf", "Document PDF"],
    ["xlsx", "Classeur Excel"],
    ["csv", "Fichier CSV"],
    ["pack", "Pack Velmor"],
  ] as const)("filter of %s", (format, nom) => {
    expect(filtresEnregistrement[format]).toEqual({ name: nom, extensions: [format] });
  });
});
