// Writes a heavy teacher's year into the data file named by $VELMOR_SORTIE,
// through the real host service, so that the real program can be opened on it:
//   bash scripts/fichier-charge.sh /tmp/lourd/velmor.db
// With $VELMOR_ANNEE "banc", the benchmarks' year as they generate it (the
// window tests and benchmarks that count its pages use that one). With
// $VELMOR_AMPHI a number of students, a lecture hall of that size and a class
// of 40 with the same course are added.

import { copyFileSync, mkdirSync } from "node:fs";
import { dirname } from "node:path";
import { it } from "vitest";
import { utiliserPilote } from "../../test/pilote";
import { baseMigree } from "../../test/donnees/baseDeTest";
import { ajouterAmphi } from "./genererAmphi";
import { genererAnneeARegarder } from "./genererAnneeARegarder";
import { genererEnseignantCharge } from "./genererEnseignantCharge";

const pilote = utiliserPilote();

it("fichier d'un enseignant chargé", async () => {
  const sortie = process.env.VELMOR_SORTIE;
  if (!sortie) throw new Error("VELMOR_SORTIE names the data file to write");
  const { chemin, base, depots } = await baseMigree(pilote);
  if (process.env.VELMOR_ANNEE === "banc") await genererEnseignantCharge(base, depots);
  else await genererAnneeARegarder(base, depots);
  const amphi = Number(process.env.VELMOR_AMPHI ?? 0);
  if (amphi > 0) await ajouterAmphi(base, depots, amphi);
  await base.execute("PRAGMA wal_checkpoint(TRUNCATE)");
  await base.fermer();
  mkdirSync(dirname(sortie), { recursive: true });
  copyFileSync(chemin, sortie);
  console.log(`écrit : ${sortie}`);
});
