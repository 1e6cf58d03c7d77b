import { afterEach, describe, expect, it } from "vitest";
import { remplacerHorloge } from "@velmor/core/horloge";
import { dateDuJourUtc } from "./dateDuJourUtc";

const tzInitial = process.env.TZ;

afterEach(() => {
  remplacerHorloge(null);
  process.env.TZ = tzInitial;
});

// Each instant lies on another local day than its UTC day in that zone.
describe.each<[string, string, string, number]>([
  ["Pacific/Kiritimati", "2025-03-10T10:30:00Z", "2025-03-10", 11],
  ["Etc/GMT+12", "2025-03-10T02:00:00Z", "2025-03-10", 9],
  ["Europe/Paris", "2025-03-09T23:30:00Z", "2025-03-09", 10],
])("under TZ=%s", (zone, instant, attendu, jourLocal) => {
  it(`${instant} gives ${attendu}`, () => {
    process.env.TZ = zone;
    const date = new Date(instant);
    remplacerHorloge(() => date);
    expect(date.getDate()).toBe(jourLocal);
    expect(dateDuJourUtc()).toBe(attendu);
  });
});
