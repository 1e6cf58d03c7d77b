import { describe, expect, it } from "vitest";
import { pourcentage } from "./pourcentage";

describe("pourcentage", () => {
  it.each([
    [11.5 / 20, 57],
    [0.85, 85],
    [0.125, 13],
    [1, 100],
    [0, 0],
  ])("pourcentage(%s)", (taux, attendu) => expect(pourcentage(taux)).toBe(attendu));
});
