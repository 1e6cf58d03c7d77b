import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { beforeEach, describe, expect, it } from "vitest";
import { utiliserPilote } from "../test/pilote";
import { cheminCourant, cheminParDefaut, fichierEmplacement, memoriserEmplacement } from "./emplacement";

const pilote = utiliserPilote();
const pointeur = join(pilote.dossierApplication, fichierEmplacement);
const defaut = join(pilote.dossierApplication, "velmor.db");

beforeEach(() => {
  rmSync(pilote.dossierApplication, { recursive: true, force: true });
});

describe("the pointer file", () => {
  it("gives the default place in the application folder", async () => {
    expect(await cheminParDefaut()).toBe(defaut);
    expect(await cheminCourant()).toBe(defaut);
  });

  it.each([
    ["empty", "", defaut],
    ["blanks and line ends", "  \n\r\n\t ", defaut],
    ["a path and a line end", "/media/cle/velmor.db\n", "/media/cle/velmor.db"],
    ["a path between blanks", "  /media/cle/velmor.db\r\n", "/media/cle/velmor.db"],
    ["a path with blanks inside", "/home/prof/Mes cours/velmor.db", "/home/prof/Mes cours/velmor.db"],
  ])("holding %s gives the right path", async (_cas, contenu, attendu) => {
    mkdirSync(pilote.dossierApplication, { recursive: true });
    writeFileSync(pointeur, contenu);
    expect(await cheminCourant()).toBe(attendu);
  });

  it("is written without a line end, creating the application folder", async () => {
    await memoriserEmplacement("/home/prof/Drive/velmor.db");
    expect(readFileSync(pointeur, "utf8")).toBe("/home/prof/Drive/velmor.db");
    expect(await cheminCourant()).toBe("/home/prof/Drive/velmor.db");
    await memoriserEmplacement("/a.db");
    expect(readFileSync(pointeur, "utf8")).toBe("/a.db");
  });

  it("that cannot be read makes the reading fail with the host's text", async () => {
    mkdirSync(pointeur, { recursive: true });
    await expect(cheminCourant()).rejects.toMatch(/^failed to (open|read) file/);
  });
});
