import { afterEach, describe, expect, it } from "vitest";
import { dateDuJour, formaterDateCourte, formaterDateJour, formaterDateLongue } from "./formatsDates";
import { remplacerHorloge } from "./horloge";

// Run also under TZ=Pacific/Kiritimati and TZ=Etc/GMT+12: a date read as UTC
// midnight would show the previous or the next day there.

const mois: [string, string][] = [
  ["janv.", "janvier"],
  ["févr.", "février"],
  ["mars", "mars"],
  ["avr.", "avril"],
  ["mai", "mai"],
  ["juin", "juin"],
  ["juil.", "juillet"],
  ["août", "août"],
  ["sept.", "septembre"],
  ["oct.", "octobre"],
  ["nov.", "novembre"],
  ["déc.", "décembre"],
];

describe("French dates", () => {
  it.each([
    ["2025-10-01", "1 oct.", "1 octobre 2025", "mer. 1 oct."],
    ["2026-02-14", "14 févr.", "14 février 2026", "sam. 14 févr."],
    ["2025-10-05", "5 oct.", "5 octobre 2025", "dim. 5 oct."],
    ["2025-10-06", "6 oct.", "6 octobre 2025", "lun. 6 oct."],
    ["2024-12-31", "31 déc.", "31 décembre 2024", "mar. 31 déc."],
    ["2025-01-01", "1 janv.", "1 janvier 2025", "mer. 1 janv."],
    ["2025-10-05T23:30", "5 oct.", "5 octobre 2025", "dim. 5 oct."],
    ["0999-03-02", "2 mars", "2 mars 0999", "sam. 2 mars"],
  ])("%s", (date, courte, longue, jour) => {
    expect(formaterDateCourte(date)).toBe(courte);
    expect(formaterDateLongue(date)).toBe(longue);
    expect(formaterDateJour(date)).toBe(jour);
  });

  it.each(mois.map(([abrege, complet], i) => [i + 1, abrege, complet] as const))(
    "month %s: %s, %s",
    (m, abrege, complet) => {
      const date = `2025-${String(m).padStart(2, "0")}-15`;
      expect(formaterDateCourte(date)).toBe(`15 ${abrege}`);
      expect(formaterDateLongue(date)).toBe(`15 ${complet} 2025`);
    },
  );

  it.each([
    ["2025-10-05", "dim."],
    ["2025-10-06", "lun."],
    ["2025-10-07", "mar."],
    ["2025-10-08", "mer."],
    ["2025-10-09", "jeu."],
    ["2025-10-10", "ven."],
    ["2025-10-11", "sam."],
  ])("%s is a %s", (date, jour) => {
    expect(formaterDateJour(date).split(" ")[0]).toBe(jour);
  });

  it("writes no no-break space", () => {
    for (const texte of [
      formaterDateCourte("2025-05-09"),
      formaterDateLongue("2025-05-09"),
      formaterDateJour("2025-05-09"),
    ]) {
      expect(texte).not.toMatch(/[\u00A0\u202F]/);
    }
  });

  // A stored text that is not a day is shown as it is, never thrown.
  it.each([
    "",
    "bonjour",
    "hier",
    "16/12/2026",
    "2026-12-16 ",
    " 2026-12-16",
    "2025-02-29",
    "2025-13-01",
    "2025-9-1",
    "9999-99-99",
    "2025",
    "20251005",
    "2025-10-05Tbonjour",
    "2025-10-05T25:00",
  ])("%j is given back unchanged", (date) => {
    expect(formaterDateCourte(date)).toBe(date);
    expect(formaterDateLongue(date)).toBe(date);
    expect(formaterDateJour(date)).toBe(date);
  });

  it.each([
    [null, "null"],
    [undefined, "undefined"],
    [20251005, "20251005"],
  ])("a stored %j that is not a text shows as %j", (date, texte) => {
    expect(formaterDateCourte(date as unknown as string)).toBe(texte);
    expect(formaterDateLongue(date as unknown as string)).toBe(texte);
    expect(formaterDateJour(date as unknown as string)).toBe(texte);
  });
});

describe("dateDuJour", () => {
  afterEach(() => remplacerHorloge(null));

  it("writes the local calendar day", () => {
    // Local 00:30 and 23:30: UTC is on another day in most zones.
    remplacerHorloge(() => new Date(2025, 9, 6, 0, 30));
    expect(dateDuJour()).toBe("2025-10-06");
    remplacerHorloge(() => new Date(2025, 9, 6, 23, 30));
    expect(dateDuJour()).toBe("2025-10-06");
    remplacerHorloge(() => new Date(2026, 0, 1, 0, 0, 0));
    expect(dateDuJour()).toBe("2026-01-01");
  });

  it("pads month and day", () => {
    remplacerHorloge(() => new Date(2025, 1, 3, 12));
    expect(dateDuJour()).toBe("2025-02-03");
  });

  it("reads the system clock by default", () => {
    const avant = new Date();
    const jour = dateDuJour();
    const apres = new Date();
    const local = (d: Date) =>
      `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
    expect([local(avant), local(apres)]).toContain(jour);
  });
});
