// The second face of the PDFs, DejaVu Sans (Debian's fonts-dejavu-core), as
// a module of the build: a file map like the library's own Roboto one, so it
// travels in the PDF scripts alone and reaches the renderer the same way.
import { readFileSync } from "node:fs";
import type { Plugin } from "vite";

const dossier = "/usr/share/fonts/truetype/dejavu";
const fichiers = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"];
const identifiant = "virtual:polices-dejavu";
const resolu = `\0${identifiant}`;

export function policesDejaVu(): Plugin {
  return {
    name: "velmor-polices-dejavu",
    resolveId: (id) => (id === identifiant ? resolu : undefined),
    load(id) {
      if (id !== resolu) return undefined;
      const carte: Record<string, string> = {};
      for (const f of fichiers) {
        try {
          carte[f] = readFileSync(`${dossier}/${f}`).toString("base64");
        } catch (e) {
          throw new Error(`${dossier}/${f} is missing: scripts/installer.sh installs fonts-dejavu-core (${String(e)})`);
        }
      }
      return `export default ${JSON.stringify(carte)};`;
    },
  };
}
