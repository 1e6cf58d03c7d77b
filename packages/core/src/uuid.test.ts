import { describe, expect, it } from "vitest";
import { nouvelUuid } from "./uuid";
import type { SourceAleatoire } from "./uuid";

const forme = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

function sourceFixe(octet: number): SourceAleatoire {
  return {
    getRandomValues<T extends ArrayBufferView>(tableau: T): T {
      new Uint8Array(tableau.buffer, tableau.byteOffset, tableau.byteLength).fill(octet);
      return tableau;
    },
  };
}

describe("nouvelUuid", () => {
  it("gives a version-4 UUID in lower case from the platform", () => {
    const id = nouvelUuid();
    expect(id).toHaveLength(36);
    expect(id).toMatch(forme);
    expect(nouvelUuid()).not.toBe(id);
  });

  it.each([
    [0x00, "00000000-0000-4000-8000-000000000000"],
    [0xff, "ffffffff-ffff-4fff-bfff-ffffffffffff"],
    [0xab, "abababab-abab-4bab-abab-abababababab"],
    [0x5c, "5c5c5c5c-5c5c-4c5c-9c5c-5c5c5c5c5c5c"],
  ])("without randomUUID, masks bytes 6 and 8 of the random bytes (%s)", (octet, attendu) => {
    const id = nouvelUuid(sourceFixe(octet));
    expect(id).toBe(attendu);
    expect(id).toMatch(forme);
  });

  it("lower-cases what the platform gives", () => {
    const source: SourceAleatoire = {
      randomUUID: () => "0F8FAD5B-D9CB-469F-A165-70867728950E",
      getRandomValues: sourceFixe(0).getRandomValues,
    };
    expect(nouvelUuid(source)).toBe("0f8fad5b-d9cb-469f-a165-70867728950e");
  });
});
