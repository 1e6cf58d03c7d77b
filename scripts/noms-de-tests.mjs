// Test names are English, like the comments and the history; the program's
// own French texts inside them stay quoted. Fails on a name that reads French
// once its quoted parts are set aside.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";

const fichiers = execFileSync("git", ["ls-files", "*.test.ts", "*.test.tsx", "*.e2e.ts", "*.mesure.ts"], {
  encoding: "utf8",
})
  .split("\n")
  .filter(Boolean);
// The first argument of describe/it/test and their variants, on one line.
const nom =
  /\b(?:describe|it|test)(?:\.each\([^)]*\))?(?:\.(?:skip|only))?\(\s*(?:"((?:[^"\\]|\\.)*)"|'((?:[^'\\]|\\.)*)'|`([^`]*)`)/g;
const motsFrancais =
  /\b(le|la|les|des|du|une|est|sont|pas|avec|sans|pour|qui|aux|et|ne|sur|dans|quand|puis|reste|donne)\b|[éèàùêç]/i;
const fautes = [];
for (const fichier of fichiers) {
  readFileSync(fichier, "utf8")
    .split("\n")
    .forEach((ligne, i) => {
      for (const m of ligne.matchAll(nom)) {
        const texte = (m[1] ?? m[2] ?? m[3]).replace(/\\(.)/g, "$1");
        const horsCitations = texte.replace(/"[^"]*"|«[^»]*»|`[^`]*`/g, "");
        if (motsFrancais.test(horsCitations)) fautes.push(`${fichier}:${i + 1}: ${texte}`);
      }
    });
}
if (fautes.length > 0) {
  console.error("Test names in French (write them in English, quote the program's texts):");
  for (const f of fautes) console.error(`  ${f}`);
  process.exit(1);
}
