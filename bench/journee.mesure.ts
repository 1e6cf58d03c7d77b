// Prints, for the real program under Xvfb on a heavy teacher's year, the
// memory of a whole day with the program open: cycles of what a teacher does
// (home → a course's class log → a session → "Modifier" → "Corriger l'appel"
// → two statuses and a bonus → validate → back to the class log, every tenth
// cycle a sign-in sheet PDF exported → "Notes et CC", one mark typed →
// "Statistiques" → "Réglages et sauvegarde" → home), and every few cycles,
// on the home screen after 2 s of rest, the PSS of the program's processes
// and the private memory of its web process. Figures only, no assertion.
// Run: VELMOR_CYCLES=300 npx vitest run --project mesures bench/journee.mesure.ts
// (VELMOR_CYCLES defaults to a short day; VELMOR_PALIER sets how often the
// memory is read; "written" is the part of the web process's private memory
// it wrote, without the pages of its libraries that it alone has read;
// VELMOR_TAS=1 adds, at each reading, the JavaScript heap
// after a full collection through the web inspector, the kinds of object that
// grew since the previous reading, the PSS once that collection is done, the
// web process's memory by WebKit's own categories and each process's private
// memory by kind of mapping. The forced collections change the curve itself:
// the figures without VELMOR_TAS are the day's.)

import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, it } from "vitest";
import { cliquer, cliquerRail, taille } from "../tests/e2e/donneesDeTest";
import { attendre, avecLeFichier, utiliserProgrammes } from "../tests/e2e/programme";
import type { Programme } from "../tests/e2e/programme";
import { Touches } from "../tests/e2e/webdriver";
import { memoireDesProcessus, processusNommes, repartitionPrivee } from "./memoire";
import { ProgrammeInspecte } from "./piloteInspecteur";
import { croissance, type Tas } from "./tasJavaScript";

const racine = resolve(fileURLToPath(new URL(".", import.meta.url)), "..");
const cycles = Number(process.env.VELMOR_CYCLES ?? 10);
const palier = Number(process.env.VELMOR_PALIER ?? (cycles >= 100 ? 25 : 5));
const avecTas = process.env.VELMOR_TAS === "1";
const programmes = utiliserProgrammes();
let dossier = "";
let fichier = "";

beforeAll(() => {
  dossier = mkdtempSync(join(tmpdir(), "velmor-banc-journee-"));
  fichier = join(dossier, "velmor.db");
  execFileSync("bash", [join(racine, "scripts/fichier-charge.sh"), fichier], { stdio: "ignore" });
}, 300_000);
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

// Runs a page script until it returns true (it clicks once what it found).
const jusqua = (p: Programme, script: string, quoi: string, ...args: unknown[]) =>
  attendre(() => p.session.executer<boolean>(script, ...args), quoi, 60_000);

const titreCommence = (p: Programme, debut: string) =>
  jusqua(
    p,
    `return (document.querySelector("h1")?.textContent ?? "").startsWith(arguments[0])`,
    `the title ${debut}`,
    debut,
  );

const onglet = (p: Programme, nom: string, pret: string) =>
  jusqua(
    p,
    `const o = [...document.querySelectorAll('[role="tab"]')].find((x) => x.textContent.startsWith(arguments[0]));
     if (!o) return false;
     if (o.getAttribute("aria-selected") !== "true") { setTimeout(() => o.click(), 0); return false; }
     return ${pret};`,
    `the tab ${nom}`,
    nom,
  );

// The home screen with its table of courses.
const accueil = (p: Programme) =>
  jusqua(
    p,
    `return document.querySelector("main h1")?.textContent === "Mes enseignements" && !!document.querySelector("main tbody tr")`,
    "the home screen",
  );

async function cycle(p: Programme, n: number): Promise<void> {
  // A course of the rail with its year of sessions, a session of its log, in turn
  // (those of the next school year have few, and no marks yet).
  for (let k = n; ; k++) {
    await jusqua(
      p,
      `const c = document.querySelectorAll("nav.rail .groupe:first-child button.item");
       const b = c[arguments[0] % c.length];
       setTimeout(() => b.click(), 0);
       return true;`,
      "a course in the rail",
      k,
    );
    const { seances } = await attendre(
      () =>
        p.session.executer<{ seances: number } | null>(
          `const o = [...document.querySelectorAll('[role="tab"]')].find((x) => x.textContent.startsWith("Velmor de texte"));
           if (!o || o.getAttribute("aria-selected") !== "true") return null;
           if (document.querySelector("main")?.textContent.includes("Aucune séance pour l'instant")) return { seances: 0 };
           const n = document.querySelectorAll("tr.ligne-active").length;
           return n > 0 ? { seances: n } : null;`,
        ),
      "the course's class log",
      60_000,
    );
    if (seances >= 20) break;
  }
  await jusqua(
    p,
    `const rangs = document.querySelectorAll("tr.ligne-active");
     const r = rangs[arguments[0] % rangs.length];
     if (r.getAttribute("aria-selected") === "true") return true;
     setTimeout(() => r.click(), 0);
     return false;`,
    "a session selected",
    n,
  );
  await attendre(() => cliquer(p, "Modifier"), "the panel's Modifier", 60_000);
  await titreCommence(p, "Séance");
  await attendre(
    async () => (await cliquer(p, "Corriger l'appel")) || (await cliquer(p, "Faire l'appel")),
    "the roll call button",
    60_000,
  );
  await jusqua(p, `return document.querySelectorAll(".grille.bureau button").length > 2`, "the roll call's tiles");
  // Two statuses, then a bonus from the third tile's menu.
  await p.session.executer(
    `const t = document.querySelectorAll(".grille.bureau button"); t[0].click(); t[1].click();
     t[2].dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, cancelable: true }));`,
  );
  await jusqua(
    p,
    `const d = document.querySelector('[role="dialog"]');
     const v = d && [...d.querySelectorAll("button.past")].find((b) => b.textContent.startsWith("+"));
     if (!v) return false;
     v.click();
     return true;`,
    "the bonus dialog",
  );
  await attendre(() => cliquer(p, "Consigner"), "the bonus recorded", 60_000);
  await attendre(() => cliquer(p, "Valider et ouvrir la fiche de séance"), "the validation", 60_000);
  await titreCommence(p, "Séance");
  await attendre(() => cliquer(p, "← Revenir au velmor de texte"), "the way back", 60_000);
  await onglet(p, "Velmor de texte", 'document.querySelectorAll("tr.ligne-active").length > 0');
  if (n % 10 === 9) await emargement(p, n);
  await onglet(p, "Notes et CC", '!!document.querySelector("table input")');
  await p.session.saisir("table input", `${(n % 19) + 1}${Touches.tab}`, true);
  await onglet(p, "Statistiques", '!!document.querySelector("main svg")');
  await cliquerRail(p, "Réglages et sauvegarde");
  await titreCommence(p, "Réglages et sauvegarde");
  await cliquerRail(p, "Mes enseignements");
  await accueil(p);
}

const puce = (texte: string) =>
  `[...document.querySelectorAll('[role="dialog"] button')].find((b) => b.textContent.trim() === ${JSON.stringify(texte)})`;

async function emargement(p: Programme, n: number): Promise<void> {
  await attendre(() => cliquer(p, "Exporter"), "the export button", 60_000);
  await jusqua(p, `return !!${puce("Exporter")}`, "the export dialog");
  for (const choix of ["Feuille de présence", "PDF"]) await p.session.executer(`${puce(choix)}.click()`);
  await p.session.executer(
    `const b = ${puce("Une page par séance (émargement)")}; if (b.getAttribute("aria-pressed") !== "true") b.click();`,
  );
  const cible = join(p.dossier, `emargement-${n}.pdf`);
  p.repondreDialogues(cible);
  await p.session.executer(`setTimeout(() => ${puce("Exporter")}.click(), 0)`);
  await jusqua(
    p,
    `const t = document.querySelector('[role="dialog"]').textContent;
     if (t.includes("Échec")) throw new Error(t);
     return t.includes(arguments[0]);`,
    "the saved sheet",
    cible,
  );
  rmSync(cible, { force: true });
  await attendre(() => cliquer(p, "Fermer"), "the dialog's close button", 60_000);
}

function releve(p: Programme, n: number, debut: number): string {
  const m = memoireDesProcessus(join(p.dossier, "home"));
  // Process names as the kernel keeps them: their first 15 characters.
  const de = (parNom: Record<string, number>, debut: string) =>
    Object.entries(parNom).reduce((t, [nom, mo]) => (nom.startsWith(debut) ? t + mo : t), 0);
  const [ui, web, reseau] = ["velmor", "WebKitWebProc", "WebKitNetwork"].map((d) => de(m.pssParProcessus, d)) as [
    number,
    number,
    number,
  ];
  const prive = de(m.priveParProcessus, "WebKitWebProc");
  const ecrite = de(m.priveeEcriteParProcessus, "WebKitWebProc");
  const secondes = ((Date.now() - debut) / 1000).toFixed(0);
  return (
    `${String(n).padStart(4)} cycles: PSS ${(ui + web + reseau).toFixed(0)} MB ` +
    `(${ui.toFixed(0)}/${web.toFixed(0)}/${reseau.toFixed(0)}), web private ${prive.toFixed(0)} MB (written ${ecrite.toFixed(0)}), ${secondes} s`
  );
}

// The processes' private memory by kind of mapping, 1 MB and more.
const parMappage = (p: Programme, debutNom: string) =>
  processusNommes(join(p.dossier, "home"), debutNom)
    .flatMap((pid) => [...repartitionPrivee(pid)])
    .filter(([, mo]) => mo >= 1)
    .sort((a, b) => b[1] - a[1])
    .map(([g, mo]) => `${g} ${mo.toFixed(0)}`)
    .join(", ");

it("prints the memory of a teacher's day", async () => {
  // With the heap read, the program is driven through the inspector (it
  // cannot be driven by WebDriver and inspected at once).
  const inspecte = avecTas ? await ProgrammeInspecte.lancer(avecLeFichier(fichier)) : null;
  const p = inspecte ? (inspecte as unknown as Programme) : await programmes.lancer(avecLeFichier(fichier));
  if (!inspecte) await taille(p, 1320, 860);
  await accueil(p);
  const repos = () => new Promise((ok) => setTimeout(ok, 2000));
  const debut = Date.now();
  let tasPrecedent: Tas | null = null;
  const lire = async (n: number) => {
    await repos();
    console.log(releve(p, n, debut));
    if (!inspecte) return;
    await inspecte.inspecteur.ramasser();
    const tas = await inspecte.inspecteur.releve();
    await repos();
    console.log(
      `      after a full collection: JS heap ${(tas.octets / 2 ** 20).toFixed(1)} MB in ${tas.objets} objects; ` +
        releve(p, n, debut).replace(/^.*cycles: /, ""),
    );
    if (tasPrecedent) console.log(`      grew: ${croissance(tasPrecedent, tas).join(", ") || "nothing"}`);
    const categories = await inspecte.inspecteur.categories();
    console.log(
      `      web process by WebKit's categories, MB: ${Object.entries(categories)
        .map(([c, mo]) => `${c} ${mo.toFixed(1)}`)
        .join(", ")}`,
    );
    for (const [nom, debutNom] of [
      ["web", "WebKitWebProc"],
      ["UI", "velmor"],
    ] as const)
      console.log(`      ${nom} private by mapping, MB: ${parMappage(p, debutNom)}`);
    tasPrecedent = tas;
  };
  console.log(`memory on the home screen after 2 s of rest (UI/web/network), ${cycles} cycles:`);
  await lire(0);
  try {
    for (let n = 0; n < cycles; n++) {
      await cycle(p, n).catch(async (e: unknown) => {
        const ou = await p.session
          .executer<string>(`return location.href + " | " + document.querySelector("main")?.textContent.slice(0, 300)`)
          .catch((f: unknown) => `a page that does not answer (${String(f)}), the program's status ${p.statut()}`);
        throw new Error(`cycle ${n}: ${String(e)}; on ${ou}`);
      });
      if ((n + 1) % palier === 0 || n + 1 === cycles) await lire(n + 1);
    }
  } finally {
    await inspecte?.arreter();
  }
}, 36_000_000);
