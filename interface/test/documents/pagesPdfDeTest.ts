// Test support: the rows of a PDF's tables checked page by page from the
// texts read back with their positions (`textesPdf`, each text trimmed).
import { expect } from "vitest";
import type { TextePdf } from "./lirePdfDeTest";
import { textesPdf } from "./lirePdfDeTest";

// The texts of the file, trimmed, and its number of pages.
export function motsPdf(octets: Uint8Array): { mots: TextePdf[]; pages: number } {
  const mots = textesPdf(octets).map((m) => ({ ...m, texte: m.texte.trim() }));
  return { mots, pages: Math.max(...mots.map((m) => m.page)) };
}

export const proche = (a: number, b: number) => Math.abs(a - b) < 4;

// The table's rows page by page, found under the head's labels: `colonnes`
// are the heads of the number column, then of two cells every row must hold
// beside its number. Returns the rows' numbers per page.
export function verifierLignes(
  mots: TextePdf[],
  pages: number,
  colonnes: [string, string, string],
  aDroite = false,
): string[][] {
  const parPage: string[][] = [];
  for (let page = 1; page <= pages; page++) {
    const surLaPage = mots.filter((m) => m.page === page);
    const tetes = surLaPage.filter((m) => m.texte === colonnes[0]);
    const x = (libelle: string) => surLaPage.find((m) => m.texte === libelle)?.gauche ?? Number.NaN;
    const [xNumero, xA, xB] = colonnes.map(x) as [number, number, number];
    const enDessous = (m: TextePdf) => tetes.some((t) => m.haut > t.haut + 2);
    const numeros = surLaPage.filter(
      (m) => Math.abs(m.gauche - xNumero) < 0.5 && m.texte !== colonnes[0] && enDessous(m),
    );
    parPage.push(numeros.map((n) => n.texte));
    if (numeros.length === 0) continue;
    // The head is on every page with rows.
    expect(tetes.length, `page ${page}`).toBeGreaterThanOrEqual(1);
    const dans = (xCol: number) => (m: TextePdf) =>
      aDroite && xCol === xB ? m.gauche >= xCol - 20 : Math.abs(m.gauche - xCol) < 0.5;
    for (const n of numeros) {
      const ligne = surLaPage.filter((m) => proche(m.haut, n.haut));
      expect(ligne.some(dans(xA)), `page ${page}, row ${n.texte}: ${colonnes[1]}`).toBe(true);
      expect(ligne.some(dans(xB)), `page ${page}, row ${n.texte}: ${colonnes[2]}`).toBe(true);
    }
    // Under each head, the first cell of the second column begins a row: no
    // row's end carried over without its number.
    for (const tete of tetes) {
      const premier = surLaPage
        .filter((m) => dans(xA)(m) && m.haut > tete.haut + 2 && m.texte !== colonnes[1])
        .sort((a, b) => a.haut - b.haut)[0];
      if (premier)
        expect(
          numeros.some((n) => proche(n.haut, premier.haut)),
          `page ${page}: ${premier.texte}`,
        ).toBe(true);
    }
  }
  return parPage;
}

// The pages holding the signature zone hold the document's last row too.
export function verifierSignature(mots: TextePdf[], numerosParPage: string[][], dernier: string) {
  const zones = mots.filter((m) => m.texte === "L'enseignant");
  for (const zone of zones) {
    expect(numerosParPage[zone.page - 1], `page ${zone.page}`).toContain(dernier);
    expect(mots.filter((m) => m.page === zone.page && m.texte === "signature :")).toHaveLength(2);
  }
  return zones.length;
}

// The session each page of the sign-in sheets names, in a line of its own,
// checked against the title of the session's first page.
export function seancesDesPages(lignes: TextePdf[], pages: number): { numero: number; date: string }[] {
  const seances: { numero: number; date: string }[] = [];
  for (let page = 1; page <= pages; page++) {
    const noms = lignes
      .filter((l) => l.page === page)
      .map((l) => /^Séance (\d+) · (.+?) · /.exec(l.texte))
      .filter((m) => m !== null);
    expect(noms, `page ${page}`).toHaveLength(1);
    const numero = Number(noms[0]![1]);
    const titre = lignes.find((l) => l.page === page && l.texte.startsWith("Feuille de présence — séance "));
    if (titre) expect(titre.texte, `page ${page}`).toBe(`Feuille de présence — séance ${numero}`);
    else expect(seances.at(-1)?.numero, `page ${page}`).toBe(numero);
    seances.push({ numero, date: noms[0]![2]! });
  }
  return seances;
}
