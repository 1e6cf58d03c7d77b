// Session packs far larger than a pack may be, offered to the settings
// screen's import in the real window: refused in French, nothing written, and
// the page's process never holds their content.
import { createWriteStream, truncateSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { Readable } from "node:stream";
import { pipeline } from "node:stream/promises";
import { createGzip } from "node:zlib";
import { expect, it } from "vitest";
import { cliquerRail, lire, ouvrirAvecUnCours } from "./donneesDeTest";
import { memoireResidente, oublierLePic } from "./processus";
import { attendre, utiliserProgrammes, type Programme } from "./programme";
import type { ReferenceElement } from "./webdriver";

const programmes = utiliserProgrammes();
const mio = 1024 * 1024;
const arrondi = (mo: number) => `${Math.round(mo)} MB`;

// Gzip of `taille` zero bytes, made as a stream: the zeros are never held.
async function bombe(chemin: string, taille: number): Promise<void> {
  const zeros = Buffer.alloc(mio);
  async function* morceaux() {
    for (let fait = 0; fait < taille; fait += mio) yield zeros;
  }
  await pipeline(Readable.from(morceaux()), createGzip({ level: 9 }), createWriteStream(chemin));
}

const boutonImporter = (p: Programme) =>
  attendre(
    () =>
      p.session.executer<ReferenceElement | null>(
        `return [...document.querySelectorAll("button")].find(
           (b) => b.textContent.trim() === "Importer une séance (.pack)" && !b.disabled) ?? null`,
      ),
    "the import button",
  );

// The phone panel's warning, or null.
const refus = (p: Programme) =>
  p.session.executer<string | null>(
    `const bloc = [...document.querySelectorAll("section.bloc")].find(
       (s) => s.querySelector("header .lab")?.textContent === "Appareil mobile");
     return bloc?.querySelector(".avis.attn")?.textContent ?? null;`,
  );

// What the file holds of imports: the one planned session of ouvrirAvecUnCours, nothing else.
async function rienEcrit(p: Programme, db: string): Promise<void> {
  expect(
    await lire(
      p,
      db,
      "SELECT (SELECT COUNT(*) FROM seance) AS seance, (SELECT COUNT(*) FROM presence) AS presence, " +
        "(SELECT COUNT(*) FROM evenement) AS evenement, (SELECT COUNT(*) FROM import_log) AS import_log",
    ),
  ).toEqual([{ seance: 1, presence: 0, evenement: 0, import_log: 0 }]);
}

// Sparse past its first bytes: only its size on disk counts.
function packClairDe(chemin: string, taille: number): void {
  writeFileSync(chemin, '{"type":"velmor.seance","contenu":"');
  truncateSync(chemin, taille);
}

it.each<[string, (chemin: string) => Promise<void> | void, string]>([
  [
    "a 2 MB gzip pack that inflates to 2 GiB",
    (chemin) => bombe(chemin, 2048 * mio),
    "Ce pack dépasse 8 Mo une fois décompressé : ce n'est pas un pack de séance Velmor. Rien n'a été écrit.",
  ],
  [
    "a plain pack of 150 MB",
    (chemin) => packClairDe(chemin, 150 * mio),
    "Ce pack dépasse 8 Mo : ce n'est pas un pack de séance Velmor. Rien n'a été écrit.",
  ],
])(
  "%s is refused in French, nothing is written, and the page's process grows by less than 100 MB",
  async (nom, ecrire, texte) => {
    const p = await programmes.lancer();
    const db = await ouvrirAvecUnCours(p);
    const chemin = join(p.dossiers.home, "seance.pack");
    await ecrire(chemin);
    await cliquerRail(p, "Réglages");
    const bouton = await boutonImporter(p);
    const web = p.processusWeb();
    expect(web).toHaveLength(1);
    const pid = web[0]!;

    // Every peak from here on is the import's.
    oublierLePic(pid);
    const avant = memoireResidente(pid).actuelle;
    p.repondreDialogues(chemin);
    await p.session.cliquerA(bouton);
    await attendre(async () => (await refus(p)) !== null, "the refusal", 120_000);
    const { pic } = memoireResidente(pid);
    process.stderr.write(
      `${nom}: web process resident ${arrondi(avant)} before, peak ${arrondi(pic)} (+${arrondi(pic - avant)})\n`,
    );

    expect(await refus(p)).toBe(texte);
    expect(pic - avant).toBeLessThan(100);
    await rienEcrit(p, db);
  },
  300_000,
);
