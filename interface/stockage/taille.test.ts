import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { utiliserPilote } from "../test/pilote";
import { formaterTaille, taille } from "./taille";

const pilote = utiliserPilote();

describe("formaterTaille", () => {
  it.each([
    [0, "0 o"],
    [1023, "1023 o"],
    [1024, "1 Ko"],
    [1535, "1 Ko"],
    [1536, "2 Ko"],
    [1048575, "1024 Ko"],
    [1048576, "1,0 Mo"],
    [1468006, "1,4 Mo"],
    [1101004800, "1050,0 Mo"],
  ])("%i bytes read %s", (octets, texte) => {
    expect(formaterTaille(octets)).toBe(texte);
    expect(formaterTaille(octets)).not.toMatch(/[\u00A0\u202F]/);
  });
});

describe("taille", () => {
  it("gives the size of a file, and null where there is none", async () => {
    const fichier = join(pilote.dossier, "trois.db");
    writeFileSync(fichier, "abc");
    expect(await taille(fichier)).toBe(3);
    expect(await taille(join(pilote.dossier, "parti.db"))).toBeNull();
  });
});
