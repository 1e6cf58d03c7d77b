// What the teacher typed in other scripts and in maths, exported by the real
// program (its PDF worker, the faces it embeds) and read back by pdftotext.
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { expect, it } from "vitest";
import {
  cliquer,
  executer,
  exporterVers,
  ouvrirAvecUnCours,
  ouvrirLeCours,
  recharger,
  seanceDeTest,
} from "./donneesDeTest";
import { attendre, utiliserProgrammes } from "./programme";

const programmes = utiliserProgrammes();
const logique = "Logique : ¬, ∧, ∨, ⇒ ; ∀ x ∈ ℕ";

it("exports the class log and the justifications with every character typed", async () => {
  const p = await programmes.lancer();
  const db = await ouvrirAvecUnCours(p);
  await executer(p, db, "UPDATE seance SET contenu = ?, statut = 'complete' WHERE id = ?", [logique, seanceDeTest]);
  const noms: [number, string, string][] = [
    [1, "YILMAZ", "Şükrü İsmail"],
    [2, "Ben Salah", "محمد"],
    [3, "Соколов", "Léa 😀"],
  ];
  for (const [id, nom, prenom] of noms) {
    await executer(p, db, "UPDATE etudiant SET nom = ?, prenom = ? WHERE id = ?", [nom, prenom, id]);
    await executer(p, db, "INSERT INTO presence (seance_id, etudiant_id, statut) VALUES (?, ?, 'present')", [
      seanceDeTest,
      id,
    ]);
  }
  await recharger(p);
  for (const [document, fichier, attendus] of [
    ["Velmor de texte", "velmor.pdf", [logique]],
    ["Justificatifs individuels", "justificatifs.pdf", [logique, "Şükrü İsmail YILMAZ", "Léa 😀 Соколов", "Ben Salah"]],
  ] as const) {
    await ouvrirLeCours(p);
    await attendre(() => cliquer(p, "Exporter"), "the course's export button", 60_000);
    await attendre(() => cliquer(p, document), `the choice ${document}`);
    const cible = join(p.dossier, fichier);
    p.repondreDialogues(cible);
    await exporterVers(p, cible);
    const texte = execFileSync("pdftotext", ["-enc", "UTF-8", cible, "-"], { encoding: "utf8" }).replace(/\s+/g, " ");
    for (const a of attendus) expect(texte, `${fichier}: ${a}`).toContain(a);
    const polices = execFileSync("pdffonts", [cible], { encoding: "utf8" });
    expect(polices, fichier).toMatch(/[A-Z]{6}\+DejaVuSans /);
    await p.session.executer(
      `const b = [...document.querySelectorAll('[role="dialog"] button')].find((x) => x.textContent.trim() === "Fermer");
       if (b) setTimeout(() => b.click(), 0);`,
    );
    await attendre(
      () => p.session.executer<boolean>(`return !document.querySelector('[role="dialog"]')`),
      "the export dialog closed",
    );
  }
}, 240_000);
