// The steps the lecture hall's benchmarks time on a course and its class, in
// the real window: each one run once, read by the probe of sondeTaches.ts.
// `classe` is the class's label as the rail and the class list show it.

import { attendre } from "../tests/e2e/programme";
import type { Programme } from "../tests/e2e/programme";
import { mesurer } from "./sondeTaches";
import type { Lecture } from "./sondeTaches";

export const enChargement = `document.body.textContent.includes("Chargement")`;
export const dialogue = `document.querySelector('[role="dialog"]')`;
export const boutonDe = (dans: string, texte: string) =>
  `[...${dans}.querySelectorAll("button")].find((b) => b.textContent.trim() === ${JSON.stringify(texte)})`;
export const bouton = (texte: string) => boutonDe("document", texte);
export const railCours = (classe: string) =>
  `[...document.querySelectorAll("nav.rail button")].find((b) => b.textContent.includes(${JSON.stringify(classe)}))`;
const railGeneral = (texte: string) =>
  `[...document.querySelectorAll("nav.rail button")].find((b) => b.textContent.trim() === ${JSON.stringify(texte)})`;
export const onglet = (texte: string) =>
  `[...document.querySelectorAll('[role="tab"]')].find((o) => o.textContent.trim().startsWith(${JSON.stringify(texte)}))`;
export const ongletActif = (texte: string) => `${onglet(texte)}?.getAttribute("aria-selected") === "true"`;

export const vrai = (p: Programme, expression: string, quoi: string, delai = 60_000) =>
  attendre(() => p.session.executer<boolean>(`return !!(${expression})`), quoi, delai);

// Leaves the course for the home screen, so that the next click opens it anew.
export async function accueil(p: Programme, delai = 60_000): Promise<void> {
  await p.session.executer(`${railGeneral("Mes enseignements")}.click()`);
  await vrai(p, `!document.querySelector('[role="tab"]')`, "the home screen", delai);
}

export async function espaceDuCours(p: Programme, classe: string, delai = 120_000): Promise<Lecture> {
  await accueil(p, delai);
  return mesurer(
    p,
    `${railCours(classe)}.click()`,
    `${ongletActif("Velmor de texte")} && document.querySelector("tbody tr") && !${enChargement}`,
    delai,
  );
}

export async function notes(p: Programme, delai = 120_000): Promise<Lecture> {
  await p.session.executer(`${onglet("Velmor de texte")}.click()`);
  await vrai(p, ongletActif("Velmor de texte"), "the sessions tab", delai);
  return mesurer(
    p,
    `${onglet("Notes et CC")}.click()`,
    `${ongletActif("Notes et CC")} && document.querySelector("table input")`,
    delai,
  );
}

// The first session's sheet (« Modifier » in its panel), then its roll call,
// closed again.
export async function appel(p: Programme, delai = 120_000): Promise<Lecture> {
  const appeler = `(${bouton("Corriger l'appel")} ?? ${bouton("Faire l'appel")})`;
  await vrai(p, onglet("Velmor de texte"), "the course's tabs", delai);
  await p.session.executer(`if (!(${ongletActif("Velmor de texte")})) ${onglet("Velmor de texte")}.click()`);
  await vrai(
    p,
    `${ongletActif("Velmor de texte")} && document.querySelector("tr.ligne-active")`,
    "the sessions",
    delai,
  );
  await p.session.executer(`document.querySelector("tr.ligne-active").click()`);
  await vrai(p, bouton("Modifier"), "the session's panel", delai);
  await p.session.executer(`${bouton("Modifier")}.click()`);
  await vrai(p, appeler, "the roll call's button", delai);
  const lecture = await mesurer(p, `${appeler}.click()`, `document.querySelector("button.tuile")`, delai);
  await p.session.executer(`${bouton("Fermer")}.click()`);
  return lecture;
}

export async function listeDeClasse(p: Programme, classe: string, delai = 120_000): Promise<Lecture> {
  const ligne = `[...document.querySelectorAll("tr.ligne-active")].find((x) => x.textContent.includes(${JSON.stringify(classe)}))`;
  await p.session.executer(`${railGeneral("Établissements et classes")}.click()`);
  await vrai(p, ligne, "the class in the list", delai);
  return mesurer(
    p,
    `${ligne}.click()`,
    `document.querySelectorAll("tbody tr").length > 1 && document.querySelector('input[aria-label="Nom du nouvel étudiant"]')`,
    delai,
  );
}
