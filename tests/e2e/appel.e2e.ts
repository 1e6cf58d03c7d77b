// The road of a roll call in the real program: from the home screen's next
// session to the stored attendance marks, on the data file the first run made.
import { join } from "node:path";
import { expect, it } from "vitest";
import { type Programme, attendre, utiliserProgrammes } from "./programme";

const programmes = utiliserProgrammes();

async function executer(p: Programme, db: string, query: string, values: unknown[] = []) {
  const r = await p.appeler("plugin:sql|execute", { db, query, values });
  if ("err" in r) throw new Error(String(r.err));
}

async function lire(p: Programme, db: string, query: string, values: unknown[] = []) {
  const r = await p.appeler("plugin:sql|select", { db, query, values });
  if ("err" in r) throw new Error(String(r.err));
  return r.ok;
}

// Clicks the first button or tile whose text, or accessible name, is `nom`.
function cliquer(p: Programme, nom: string): Promise<boolean> {
  return p.session.executer<boolean>(
    `const b = [...document.querySelectorAll("button")].find(
       (x) => x.textContent.trim() === arguments[0] || x.getAttribute("aria-label") === arguments[0]);
     if (!b) return false;
     setTimeout(() => b.click(), 0);
     return true;`,
    nom,
  );
}

const titre = (p: Programme) => p.session.executer<string | null>("return document.querySelector('h1')?.textContent ?? null");

it("takes a roll call from the home screen and stores it", async () => {
  const programme = await programmes.lancer();
  await attendre(() => cliquer(programme, "Créer le velmor"), "the first-run screen");
  await attendre(() => programme.session.executer<boolean>("return !!document.querySelector('header.barre')"), "the home screen");
  const db = `sqlite:${join(programme.dossiers.application, "velmor.db")}`;

  const aujourdhui = new Date().toISOString().slice(0, 10);
  await executer(programme, db, "INSERT INTO etablissement (id, nom) VALUES (?, ?)", [1, "ESTN"]);
  await executer(programme, db, "INSERT INTO classe (id, etablissement_id, libelle) VALUES (?, ?, ?)", [1, 1, "L2 Info A"]);
  for (const [id, numero, nom, prenom] of [
    [1, "01", "Abena", "Ada"],
    [2, "02", "Bello", "Ben"],
    [3, "03", "Chu", "Cléo"],
  ] as const) {
    await executer(programme, db, "INSERT INTO etudiant (id, classe_id, numero, nom, prenom) VALUES (?, ?, ?, ?, ?)", [
      id, 1, numero, nom, prenom,
    ]);
  }
  await executer(programme, db, "INSERT INTO cours (id, classe_id, matiere, volume_horaire_prevu) VALUES (?, ?, ?, ?)", [
    1, 1, "Algorithmique", 30,
  ]);
  for (const id of [1, 2, 3]) {
    await executer(programme, db, "INSERT INTO inscription (cours_id, etudiant_id, date_inscription) VALUES (?, ?, ?)", [
      1, id, aujourdhui,
    ]);
  }
  await executer(
    programme,
    db,
    "INSERT INTO seance (id, cours_id, date, heure_debut, heure_fin) VALUES (?, ?, ?, ?, ?)",
    ["3f1c2a9e-0000-4000-8000-000000000001", 1, aujourdhui, "08:00", "10:00"],
  );
  // The open application reads its lists again on a reload.
  await programme.session.executer("location.reload()");
  await programme.attendrePage();

  await attendre(() => cliquer(programme, "Faire l'appel"), "the next session on the home screen");
  await attendre(() => cliquer(programme, "Ben Bello, Présent"), "the roll call's tiles");
  await attendre(() => cliquer(programme, "Ben Bello, Absent"), "Ben marked absent");
  await attendre(() => cliquer(programme, "Cléo Chu, Présent"), "Cléo's tile");
  await attendre(() => cliquer(programme, "Valider et ouvrir la fiche de séance"), "the validation");
  await attendre(async () => (await titre(programme))?.startsWith("Séance") ?? false, "the session sheet");

  expect(await lire(programme, db, "SELECT etudiant_id, statut FROM presence ORDER BY etudiant_id")).toEqual([
    { etudiant_id: 1, statut: "present" },
    { etudiant_id: 2, statut: "retard" },
    { etudiant_id: 3, statut: "absent" },
  ]);
  expect(await lire(programme, db, "SELECT statut FROM seance")).toEqual([{ statut: "brouillon" }]);
});
