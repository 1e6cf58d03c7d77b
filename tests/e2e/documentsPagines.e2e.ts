// The attendance and class log PDFs of a heavy year's course (a class of
// 40, 50 sessions held and 4 drafts), exported by the real program and read
// back page by page: whole rows, a head on every page, each sign-in page naming its
// session, the signature zone on the page of the last rows.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, expect, it } from "vitest";
import { lignesPdf } from "../../interface/test/documents/lirePdfDeTest";
import {
  motsPdf,
  seancesDesPages,
  verifierLignes,
  verifierSignature,
} from "../../interface/test/documents/pagesPdfDeTest";
import { cliquer, cliquerRail, exporterVers } from "./donneesDeTest";
import { attendre, avecLeFichier, utiliserProgrammes } from "./programme";

const racine = resolve(fileURLToPath(new URL(".", import.meta.url)), "../..");
const programmes = utiliserProgrammes();
let dossier = "";

beforeAll(() => {
  dossier = mkdtempSync(join(tmpdir(), "velmor-pages-"));
  execFileSync("bash", [join(racine, "scripts/fichier-charge.sh"), join(dossier, "velmor.db")], { stdio: "ignore" });
}, 180_000);
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

async function exporter(document: string, option: string | null, fichier: string): Promise<Uint8Array> {
  const p = await programmes.lancer(avecLeFichier(join(dossier, "velmor.db")));
  await cliquerRail(p, "Groupe 3");
  await attendre(() => cliquer(p, "Exporter"), "the course's export button", 60_000);
  await attendre(() => cliquer(p, document), "the export dialog");
  if (option) await attendre(() => cliquer(p, option), `the option ${option}`);
  const cible = join(p.dossier, fichier);
  p.repondreDialogues(cible);
  await exporterVers(p, cible);
  return readFileSync(cible);
}

it("exports sign-in sheets whose every page names its session and holds whole rows", async () => {
  const octets = await exporter("Feuille de présence", "Une page par séance (émargement)", "emargement.pdf");
  const { mots, pages } = motsPdf(octets);
  const numeros = verifierLignes(mots, pages, ["N°", "Étudiant", "Statut"]);
  const seances = seancesDesPages(lignesPdf(octets), pages);
  const parSeance = new Map<number, string[]>();
  seances.forEach((s, i) => parSeance.set(s.numero, [...(parSeance.get(s.numero) ?? []), ...numeros[i]!]));
  // The 54 sessions held, each with the class's 40 rows.
  expect(parSeance.size).toBe(54);
  const premiere = [...parSeance.values()][0]!;
  expect(premiere).toHaveLength(40);
  expect([...parSeance.values()].every((n) => n.join() === premiere.join())).toBe(true);
  expect(verifierSignature(mots, numeros, premiere.at(-1)!)).toBe(54);
}, 240_000);

it("exports an attendance grid and a class log of whole rows, the zone with the last ones", async () => {
  for (const [document, fichier, colonnes, aDroite, lignes] of [
    // Three grids of 18 sessions.
    ["Feuille de présence", "presence.pdf", ["N°", "Étudiant", "Taux"], true, 40 * 3],
    ["Velmor de texte", "velmor.pdf", ["N°", "Date", "Horaire"], false, 54],
  ] as const) {
    const octets = await exporter(document, null, fichier);
    const { mots, pages } = motsPdf(octets);
    const numeros = verifierLignes(mots, pages, [...colonnes], aDroite);
    expect(numeros.flat(), document).toHaveLength(lignes);
    expect(verifierSignature(mots, numeros, numeros.flat().at(-1)!), document).toBe(1);
  }
}, 240_000);
