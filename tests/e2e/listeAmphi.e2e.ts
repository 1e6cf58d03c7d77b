// The student list of a lecture hall of 300 in the real window: only the rows
// in view are drawn, yet Tab goes through every row's actions to the last
// one, whose edit is stored and shown again after a reload.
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
  await p.session.taper(`\uE010 bis${Touches.entree}`);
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
