// Test names are English, like the comments and the history; the program's
// own French texts inside them stay quoted. Fails on a name that reads French
// once its quoted parts are set aside. Whole calls are read, over as many
// lines as they take: the name of a `.each` table, and the values of its rows
// that the name's placeholders print.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";

const motsFrancais =
  /\b(le|la|les|des|du|une|est|sont|pas|avec|sans|pour|qui|aux|et|ne|sur|dans|quand|puis|reste|donne)\b|[éèàùêç]/i;

// The end (index past it) of the string, template or comment starting at
// `i`, or `i` when none starts there.
function passer(source, i) {
  const c = source[i];
  if (c === '"' || c === "'") {
    let j = i + 1;
    while (j < source.length && source[j] !== c) j += source[j] === "\\" ? 2 : 1;
    return j + 1;
  }
  if (c === "`") {
    let j = i + 1;
    while (j < source.length && source[j] !== "`") {
      if (source[j] === "\\") j += 2;
      else if (source[j] === "$" && source[j + 1] === "{") j = fermante(source, j + 1) + 1;
      else j += 1;
    }
    return j + 1;
  }
  if (c === "/" && source[i + 1] === "/") {
    const j = source.indexOf("\n", i);
    return j === -1 ? source.length : j;
  }
  if (c === "/" && source[i + 1] === "*") {
    const j = source.indexOf("*/", i + 2);
    return j === -1 ? source.length : j + 2;
  }
  return i;
}

// The index of the bracket closing the one at `i`.
function fermante(source, i) {
  let profondeur = 0;
  for (let j = i; j < source.length;) {
    const k = passer(source, j);
    if (k !== j) {
      j = k;
      continue;
    }
    const c = source[j];
    if (c === "(" || c === "[" || c === "{") profondeur += 1;
    else if (c === ")" || c === "]" || c === "}") {
      profondeur -= 1;
      if (profondeur === 0) return j;
    }
    j += 1;
  }
  return source.length;
}

const blancs = (source, i) => {
  for (;;) {
    while (/\s/.test(source[i] ?? "")) i += 1;
    const k = passer(source, i);
    if (k === i || source[i] === '"' || source[i] === "'" || source[i] === "`") return i;
    i = k;
  }
};

// The text of the string literal at `i` (a template without `${}` counts), or null.
function litteral(source, i) {
  const c = source[i];
  if (c !== '"' && c !== "'" && c !== "`") return null;
  const fin = passer(source, i);
  const corps = source.slice(i + 1, fin - 1);
  if (c === "`" && corps.includes("${")) return null;
  return corps.replace(/\\u([0-9a-fA-F]{4})|\\(.)/g, (_, code, autre) =>
    code ? String.fromCharCode(parseInt(code, 16)) : autre,
  );
}

// The top-level elements of the array or argument list between `debut` and
// `fin` (exclusive), as [start, end] pairs.
function elements(source, debut, fin) {
  const liste = [];
  let depart = debut;
  for (let j = debut; j < fin;) {
    const k = passer(source, j);
    if (k !== j) {
      j = k;
      continue;
    }
    const c = source[j];
    if (c === "(" || c === "[" || c === "{") {
      j = fermante(source, j) + 1;
      continue;
    }
    if (c === ",") {
      liste.push([depart, j]);
      depart = j + 1;
    }
    j += 1;
  }
  if (source.slice(depart, fin).trim() !== "") liste.push([depart, fin]);
  return liste;
}

// The ranks of the name's placeholders that print a text without quotes:
// what a quoted one prints is the program's text, as it should be.
function placesNonCitees(nom) {
  const places = [];
  let rang = 0;
  let cite = null;
  for (let i = 0; i < nom.length; i++) {
    const c = nom[i];
    if (cite === null && (c === '"' || c === "`" || c === "«")) cite = c === "«" ? "»" : c;
    else if (cite !== null && c === cite) cite = null;
    else if (c === "%" && /[sdifjoO]/.test(nom[i + 1] ?? "")) {
      // %j, %o and %O print a text with its quotes.
      if (cite === null && !/[joO]/.test(nom[i + 1])) places.push(rang);
      rang += 1;
      i += 1;
    } else if (c === "%" && nom[i + 1] === "%") i += 1;
  }
  return places;
}

// The values of a `.each` table's rows that the first `places` placeholders
// of the name print, with their rank in the row: rows written as array
// literals, or single values.
function valeursImprimees(source, debut, fin, places) {
  const valeurs = [];
  if (places === 0) return valeurs;
  const premier = blancs(source, debut);
  if (source[premier] !== "[") return valeurs;
  for (const [d] of elements(source, premier + 1, fermante(source, premier))) {
    const rang = blancs(source, d);
    const texte = litteral(source, rang);
    if (texte !== null) {
      valeurs.push({ texte, position: rang, rang: 0 });
      continue;
    }
    if (source[rang] !== "[") continue;
    const cellules = elements(source, rang + 1, fermante(source, rang)).slice(0, places);
    cellules.forEach(([c], n) => {
      const p = blancs(source, c);
      const t = litteral(source, p);
      if (t !== null) valeurs.push({ texte: t, position: p, rang: n });
    });
  }
  return valeurs;
}

// Every test name of `source`, and the table values their names print, with
// the line each starts on.
export function nomsDeTests(source) {
  const noms = [];
  const appel = /\b(?:describe|it|test)\b/g;
  const ligne = (position) => source.slice(0, position).split("\n").length;
  for (let i = 0; i < source.length;) {
    const k = passer(source, i);
    if (k !== i) {
      i = k;
      continue;
    }
    appel.lastIndex = i;
    const m = appel.exec(source);
    if (!m) break;
    // Skip to the match, minding strings and comments on the way.
    let j = i;
    let dansTexte = false;
    while (j < m.index) {
      const s = passer(source, j);
      if (s !== j) {
        if (s > m.index) {
          dansTexte = true;
          j = s;
          break;
        }
        j = s;
      } else j += 1;
    }
    if (dansTexte) {
      i = j;
      continue;
    }
    i = m.index + m[0].length;
    if (/[\w$.]/.test(source[m.index - 1] ?? "")) continue;
    let table = null;
    let p = i;
    for (;;) {
      const suite = /^\.(each|skip|only|concurrent|todo|sequential)/.exec(source.slice(p));
      if (!suite) break;
      p += suite[0].length;
      if (suite[1] === "each") {
        p = blancs(source, p);
        if (source[p] === "(") {
          table = [p + 1, fermante(source, p)];
          p = table[1] + 1;
        }
      }
    }
    p = blancs(source, p);
    if (source[p] !== "(") continue;
    const debutNom = blancs(source, p + 1);
    const texte = litteral(source, debutNom);
    if (texte === null) continue;
    noms.push({ texte, ligne: ligne(debutNom) });
    if (table) {
      const places = placesNonCitees(texte);
      for (const v of valeursImprimees(source, table[0], table[1], places.length ? Math.max(...places) + 1 : 0))
        if (places.includes(v.rang)) noms.push({ texte: v.texte, ligne: ligne(v.position), dansTable: true });
    }
    i = debutNom;
  }
  return noms;
}

export function litFrancais(texte) {
  return motsFrancais.test(texte.replace(/"[^"]*"|«[^»]*»|`[^`]*`/g, ""));
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? "").href) {
  const fichiers = execFileSync("git", ["ls-files", "*.test.ts", "*.test.tsx", "*.e2e.ts", "*.mesure.ts"], {
    encoding: "utf8",
  })
    .split("\n")
    .filter(Boolean);
  const fautes = [];
  for (const fichier of fichiers) {
    for (const { texte, ligne, dansTable } of nomsDeTests(readFileSync(fichier, "utf8"))) {
      if (litFrancais(texte)) fautes.push(`${fichier}:${ligne}: ${dansTable ? "(table value) " : ""}${texte}`);
    }
  }
  if (fautes.length > 0) {
    console.error("Test names in French (write them in English, quote the program's texts):");
    for (const f of fautes) console.error(`  ${f}`);
    process.exit(1);
  }
}
