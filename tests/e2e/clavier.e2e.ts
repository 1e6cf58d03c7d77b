// The keyboard in the real web view: quick arrow presses on a course
// setting's slider, and the roll call's tiles.
import { expect, it } from "vitest";
import { parametresParDefaut } from "@velmor/core/parametres";
import { cliquer, executer, lire, ouvrirAvecUnCours, ouvrirOngletDuCours, recharger } from "./donneesDeTest";
import { type Programme, attendre, utiliserProgrammes } from "./programme";
import { Touches } from "./webdriver";

const programmes = utiliserProgrammes();

const focalisee = (p: Programme) =>
  p.session.executer<string | null>("return document.activeElement?.getAttribute('aria-label') ?? null");

it("four quick arrow presses on a slider move it four steps, and the last value is stored", async () => {
  const p = await programmes.lancer();
  const db = await ouvrirAvecUnCours(p);
  await ouvrirOngletDuCours(p, "Réglages du cours");
  await attendre(
    () =>
      p.session.executer<boolean>(
        `const c = document.querySelector('input[aria-label="Points de présence maximum"]');
         if (!c) return false;
         c.focus();
         return document.activeElement === c;`,
      ),
    "the attendance points slider, focused",
  );
  await p.session.touches(Touches.droite, Touches.droite, Touches.droite, Touches.droite);
  const stockes = async () =>
    JSON.parse(((await lire(p, db, "SELECT parametres_json FROM cours WHERE id = 1")) as { parametres_json: string }[])[0]!.parametres_json);
  await attendre(async () => (await stockes()).presenceMax === 7, "presenceMax 7 in the data file");
  await attendre(
    () =>
      p.session.executer<boolean>(
        `return document.querySelector(".curseur > span.num")?.textContent === "7,0" &&
           document.querySelector('input[aria-label="Points de présence maximum"]').value === "7"`,
      ),
    "the slider showing 7,0",
  );
  expect(await stockes()).toEqual({ ...parametresParDefaut, presenceMax: 7 });
});

it("roll-call tiles: arrows move the focus in reading order, Shift+F10 opens the bonus dialog", async () => {
  const p = await programmes.lancer();
  const db = await ouvrirAvecUnCours(p);
  // Twelve students, so that the tiles take more than one row.
  for (let id = 4; id <= 12; id++) {
    const numero = String(id).padStart(2, "0");
    await executer(p, db, "INSERT INTO etudiant (id, classe_id, numero, nom, prenom) VALUES (?, ?, ?, ?, ?)", [id, 1, numero, `Nom${numero}`, "Élève"]);
    await executer(p, db, "INSERT INTO inscription (cours_id, etudiant_id, date_inscription) VALUES (?, ?, ?)", [1, id, "2025-09-01"]);
  }
  await recharger(p);
  await attendre(() => cliquer(p, "Faire l'appel"), "the next session on the home screen");
  await attendre(
    () =>
      p.session.executer<boolean>(
        `const t = document.querySelectorAll("button.tuile");
         if (t.length !== 12) return false;
         t[0].focus();
         return document.activeElement === t[0];`,
      ),
    "twelve tiles, the first focused",
  );
  await p.session.touches(Touches.droite);
  expect(await focalisee(p)).toBe("Ben Bello, Présent");
  await p.session.touches(Touches.gauche, Touches.gauche);
  expect(await focalisee(p)).toBe("Ada Abena, Présent");

  const place = () =>
    p.session.executer<{ i: number; gauche: number; haut: number }>(
      `const t = [...document.querySelectorAll("button.tuile")];
       const r = document.activeElement.getBoundingClientRect();
       return { i: t.indexOf(document.activeElement), gauche: r.left, haut: r.top };`,
    );
  const depart = await place();
  await p.session.touches(Touches.bas);
  const dessous = await place();
  // The tile straight below: same column, next row.
  expect(dessous.i).toBeGreaterThan(depart.i);
  expect([dessous.gauche, dessous.haut > depart.haut]).toEqual([depart.gauche, true]);
  await p.session.touches(Touches.haut);
  expect((await place()).i).toBe(0);
  await p.session.touches(Touches.droite, Touches.droite);
  expect(await focalisee(p)).toBe("Cléo Chu, Présent");

  await p.session.toucheAvec(Touches.maj, Touches.f10);
  const dialogues = () =>
    p.session.executer<string[]>(`return [...document.querySelectorAll('[role="dialog"]')].map((d) => d.getAttribute("aria-label") ?? d.querySelector("h2")?.textContent ?? "")`);
  await attendre(async () => (await dialogues()).length > 0, "the bonus dialog");
  expect(await dialogues()).toHaveLength(1);
  expect(await p.session.executer<string>(`return document.querySelector('[role="dialog"]').textContent`)).toContain("Cléo Chu");
  await p.session.touches(Touches.echap);
  await attendre(async () => (await dialogues()).length === 0, "the dialog closed");
  expect(await focalisee(p)).toBe("Cléo Chu, Présent");
  // Nothing was written: the statuses stay in the screen until validation.
  expect(await lire(p, db, "SELECT count(*) AS n FROM presence")).toEqual([{ n: 0 }]);
});
