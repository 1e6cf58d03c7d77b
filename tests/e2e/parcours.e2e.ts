// Every screen and tab drawn in the real web view, under the page's policy:
// none may fall to the error notice of a screen that failed to draw.
import { expect, it } from "vitest";
import { cliquer, ouvrirAvecUnCours, ouvrirLeCours, titre } from "./donneesDeTest";
import { type Programme, attendre, utiliserProgrammes } from "./programme";

const programmes = utiliserProgrammes();

const enEchec = (p: Programme) =>
  p.session.executer<string | null>(
    `const a = [...document.querySelectorAll('[role="alert"]')].find((x) => x.textContent.startsWith("Cet écran n'a pas pu"));
     return a ? a.textContent : null;`,
  );

async function ouvrirEtVerifier(p: Programme, nom: string, titreAttendu: (t: string) => boolean) {
  await attendre(() => cliquer(p, nom), `the entry "${nom}"`);
  const t = await attendre(async () => {
    const lu = await titre(p);
    return lu !== null && titreAttendu(lu) ? lu : null;
  }, `the screen of "${nom}"`);
  expect(await enEchec(p), `${nom} → ${t}`).toBeNull();
}

it("draws each screen of the rail and each tab of a course", async () => {
  const programme = await programmes.lancer();
  await ouvrirAvecUnCours(programme);

  await ouvrirEtVerifier(programme, "Établissements et classes", (t) => t === "Établissements et classes");
  await ouvrirEtVerifier(programme, "Réglages et sauvegarde", (t) => t === "Réglages et sauvegarde");
  await ouvrirEtVerifier(programme, "Assistant de rentrée", (t) => t === "Assistant de rentrée");
  await ouvrirEtVerifier(programme, "Mes enseignements", (t) => t === "Mes enseignements");

  const onglets = () =>
    programme.session.executer<string[]>(
      `return [...document.querySelectorAll('[role="tab"]')].map((o) => o.textContent)`,
    );
  await ouvrirLeCours(programme);
  const noms = await attendre(async () => ((await onglets()).length > 0 ? onglets() : null), "the course's tabs");
  expect(noms).toEqual(["Velmor de texte", "Étudiants", "Notes et CC", "Statistiques", "Réglages du cours"]);
  for (let i = 0; i < noms.length; i++) {
    await programme.session.executer(
      `setTimeout(() => document.querySelectorAll('[role="tab"]')[arguments[0]].click(), 0)`,
      i,
    );
    await attendre(
      () =>
        programme.session.executer<boolean>(
          `return document.querySelectorAll('[role="tab"]')[arguments[0]]?.getAttribute("aria-selected") === "true"`,
          i,
        ),
      `the tab ${noms[i]}`,
    );
    expect(await enEchec(programme), noms[i]).toBeNull();
  }
});
