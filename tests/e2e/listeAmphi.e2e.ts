// The student list of a lecture hall of 300 in the real window: only the rows
// in view are drawn, yet Tab goes through every row's actions to the last
// one, whose edit is stored and shown again after a reload; the end of the
// list stays in view once reached, and the rows are drawn whether the window
// or the frame's box under the file notice scrolls them.
import { execFileSync } from "node:child_process";
import { renameSync } from "node:fs";
import { join } from "node:path";
import { expect, it } from "vitest";
import { creerLeFichier, executer, lire, ouvrirLaClasse, recharger, taille } from "./donneesDeTest";
import { dessinesALaVue } from "./dessinesALaVue";
import { type Programme, attendre, utiliserProgrammes } from "./programme";
import { Touches } from "./webdriver";

const programmes = utiliserProgrammes();

async function ouvrirUnAmphi(p: Programme): Promise<string> {
  const db = await creerLeFichier(p);
  const suite = `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)`;
  for (const requete of [
    "INSERT INTO etablissement (id, nom) VALUES (1, 'Faculté des sciences')",
    "INSERT INTO classe (id, etablissement_id, libelle) VALUES (1, 1, 'L1 Amphi 300')",
    `${suite} INSERT INTO etudiant (id, classe_id, numero, nom, prenom, matricule)
     SELECT i, 1, printf('%03d', i), 'Nom' || printf('%03d', i), 'Prénom', 'M-' || i FROM n`,
  ])
    await executer(p, db, requete);
  await recharger(p);
  return db;
}

// The rows in the window, by place and text.
const lignesALaVue = (p: Programme) =>
  dessinesALaVue(p, "tbody tr[aria-rowindex]", `x.getAttribute("aria-rowindex") + "|" + x.textContent`);

const focalise = (p: Programme) =>
  p.session.executer<string>(
    `const a = document.activeElement;
     return (a.closest("tr")?.getAttribute("aria-rowindex") ?? "-") + "|" + (a.getAttribute("aria-label") ?? a.textContent.trim());`,
  );

it("in a class of 300, Tab reaches every row's actions, and the last row's edit is stored and shown after a reload", async () => {
  const p = await programmes.lancer();
  const db = await ouvrirUnAmphi(p);
  await taille(p, 1320, 860);
  await ouvrirLaClasse(p, "L1 Amphi 300");
  // A header, 300 rows and the entry row, not all of them drawn.
  expect((await lignesALaVue(p)).dessines).toBeLessThan(301);
  expect(await p.session.executer("return document.querySelector('table').getAttribute('aria-rowcount')")).toBe("302");

  // From the search field, Tab goes through « Coller une liste », then
  // through each row's three buttons in turn, to the entry row.
  await p.session.executer(
    `document.querySelector('input[aria-label="Rechercher un étudiant"]').focus();
     window.__vues = [];
     document.addEventListener("focusin", (e) => window.__vues.push(e.target.closest("tr")?.getAttribute("aria-rowindex") ?? "-"));`,
  );
  const appuis = 1 + 300 * 3 + 1;
  for (let i = 0; i < appuis; i += 60)
    await p.session.touches(...Array<string>(Math.min(60, appuis - i)).fill(Touches.tab));
  const vues = await p.session.executer<string[]>("return window.__vues");
  expect(vues).toEqual(["-", ...Array.from({ length: 900 }, (_, i) => String(Math.floor(i / 3) + 2)), "302"]);
  expect(await focalise(p)).toBe("302|Nom du nouvel étudiant");

  // Back from the entry row to the last row, its « Modifier », an edit by keys.
  await p.session.toucheAvec(Touches.maj, Touches.tab);
  await attendre(async () => (await focalise(p)) === "301|Supprimer", "the last row's deletion");
  await p.session.toucheAvec(Touches.maj, Touches.tab);
  await p.session.toucheAvec(Touches.maj, Touches.tab);
  expect(await focalise(p)).toBe("301|Modifier");
  await p.session.touches(Touches.entree);
  await attendre(async () => (await focalise(p)) === "301|Nom", "the last row's name field");
  // End, then the words added to the name, and Enter.
  await p.session.taper(`${Touches.fin} bis${Touches.entree}`);
  await attendre(
    async () =>
      JSON.stringify(await lire(p, db, "SELECT nom FROM etudiant WHERE id = 300")) === '[{"nom":"Nom300 bis"}]',
    "the edit stored",
  );
  const { vus: avant } = await lignesALaVue(p);

  await recharger(p);
  await ouvrirLaClasse(p, "L1 Amphi 300");
  expect((await lignesALaVue(p)).vus).toEqual(avant);
  await p.session.executer(`scrollTo(0, document.documentElement.scrollHeight)`);
  await attendre(
    () =>
      p.session.executer<boolean>(
        `return document.querySelector('tbody tr[aria-rowindex="301"]')?.cells[1].textContent === "Nom300 bis"`,
      ),
    "the last row drawn with its new name",
  );
});

// Over 30 frames, how far the end of what scrolls (the window, or the element
// `boite` selects) stood from its view at most, and whether the list's last
// row and the entry row were drawn in view at each.
const enBasSurTrenteImages = (p: Programme, boite: string | null) =>
  p.session.executerAsync<{ ecart: number; derniere: boolean }>(
    `const fin = arguments[arguments.length - 1];
     const el = arguments[0] === null ? null : document.querySelector(arguments[0]);
     const vue = () => (el ? el.getBoundingClientRect() : { top: 0, bottom: innerHeight });
     const ecart = () =>
       el ? el.scrollHeight - el.scrollTop - el.clientHeight : document.documentElement.scrollHeight - scrollY - innerHeight;
     const dansLaVue = (x) => { const r = x?.getBoundingClientRect(); const v = vue(); return !!r && r.top >= v.top - 1 && r.bottom <= v.bottom + 1; };
     let images = 0, pire = 0, derniere = true;
     const image = () => {
       pire = Math.max(pire, ecart());
       derniere &&= dansLaVue(document.querySelector('tbody tr[aria-rowindex="301"]')) && dansLaVue(document.querySelector('tbody tr[aria-rowindex="302"]'));
       if (++images < 30) requestAnimationFrame(image); else fin({ ecart: Math.round(pire), derniere });
     };
     requestAnimationFrame(image);`,
    boite,
  );

const auBout = (p: Programme, boite: string | null) =>
  attendre(async () => {
    const r = await enBasSurTrenteImages(p, boite);
    return r.ecart <= 1 && r.derniere ? r : null;
  }, "the end of the list in view");

it("in a class of 300, a scroll to the bottom brings the list's end into view, and it stays there", async () => {
  const p = await programmes.lancer();
  await ouvrirUnAmphi(p);
  await taille(p, 1320, 860);
  await ouvrirLaClasse(p, "L1 Amphi 300");
  await p.session.executer("scrollTo(0, document.documentElement.scrollHeight)");
  expect(await auBout(p, null)).toEqual({ ecart: 0, derniere: true });
});

it("in a class of 300, End brings the list's end into view, and Home its start", async () => {
  const p = await programmes.lancer();
  await ouvrirUnAmphi(p);
  await taille(p, 1320, 860);
  await ouvrirLaClasse(p, "L1 Amphi 300");
  await attendre(
    () => p.session.executer<boolean>("return document.activeElement?.closest('input, textarea') === null"),
    "the focus off the fields",
  );
  await p.session.touches(Touches.fin);
  expect(await auBout(p, null)).toEqual({ ecart: 0, derniere: true });
  await p.session.touches(Touches.debut);
  await attendre(
    () =>
      p.session.executer<boolean>(
        `return scrollY === 0 && document.querySelector('tbody tr[aria-rowindex="2"]')?.getBoundingClientRect().top < innerHeight`,
      ),
    "the list's start in view",
  );
});

// The rows whose middle lies in the view of what scrolls, by their place, and
// whether the view's middle shows a row of the list.
const lignesDansLaBoite = (p: Programme) =>
  p.session.executer<{ rangs: number[]; milieu: boolean }>(
    `const b = document.querySelector(".app.avec-avis > .defile").getBoundingClientRect();
     const rangs = [...document.querySelectorAll("tbody tr[aria-rowindex]")]
       .filter((x) => { const r = x.getBoundingClientRect(); const m = (r.top + r.bottom) / 2; return m > b.top && m < b.bottom; })
       .map((x) => Number(x.getAttribute("aria-rowindex")));
     const e = document.elementFromPoint(b.left + b.width / 2, (b.top + b.bottom) / 2);
     return { rangs, milieu: !!e?.closest("tbody tr[aria-rowindex]") };`,
  );

it("in a class of 300, the rows are drawn while the file notice keeps its band, from where the window was and as the box scrolls", async () => {
  const p = await programmes.lancer();
  await ouvrirUnAmphi(p);
  await taille(p, 1320, 860);
  await ouvrirLaClasse(p, "L1 Amphi 300");
  await p.session.executer("scrollTo(0, document.documentElement.scrollHeight / 2)");
  await attendre(
    () => p.session.executer<boolean>(`return !!document.querySelector('tbody tr[aria-rowindex="150"]')`),
    "the rows of the middle",
  );

  // Another computer's copy renamed over the open file; a status changed by
  // keys is then refused, and the notice takes its band.
  const fichier = join(p.dossiers.application, "velmor.db");
  const autre = join(p.dossiers.application, "arrivee.db");
  execFileSync("sqlite3", [fichier, `.backup '${autre}'`]);
  renameSync(autre, fichier);
  await p.session.executer(
    `const v = [...document.querySelectorAll("tbody tr[aria-rowindex]")].find((x) => x.getBoundingClientRect().top > 80);
     [...v.querySelectorAll("button")].find((b) => b.textContent.trim() === "Abandon").focus();`,
  );
  await p.session.touches(Touches.entree);
  await attendre(
    () => p.session.executer<boolean>("return !!document.querySelector('.app.avec-avis > .defile .liste-etudiants')"),
    "the notice's band",
  );
  const auMilieu = await attendre(async () => {
    const l = await lignesDansLaBoite(p);
    return l.milieu && l.rangs.length > 5 ? l : null;
  }, "rows in the box under the band");
  expect(Math.min(...auMilieu.rangs)).toBeGreaterThan(100);
  expect(Math.max(...auMilieu.rangs)).toBeLessThan(250);

  // Higher in the box: the rows there drawn as it scrolls.
  await p.session.executer(
    `const d = document.querySelector(".app.avec-avis > .defile"); d.scrollTop = d.scrollHeight * 0.3;`,
  );
  const plusHaut = await attendre(async () => {
    const l = await lignesDansLaBoite(p);
    return l.milieu && l.rangs.length > 5 ? l : null;
  }, "rows higher in the box");
  expect(Math.max(...plusHaut.rangs)).toBeLessThan(150);
});
