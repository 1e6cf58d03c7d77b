import { join } from "node:path";
import { afterEach, describe, expect, it } from "vitest";
import { SqlConnection, invoquer, pathExists, readText, writeText } from "../hote/hote";
import { definirTransport } from "../hote/transport";
import type { Transport } from "../hote/transport";
import { utiliserPilote } from "../test/pilote";
import { BaseDonnees, inspecterFichier, ouvrirBase } from "./BaseDonnees";
import { baseMigree, cheminNeuf, preparerFichier } from "../test/donnees/baseDeTest";
import { decouperScript, migration0001 } from "./migrations";

const pilote = utiliserPilote();

// The database commands as they leave for the host: command and statement.
function enregistrerCommandes(): string[] {
  const reel = pilote.transport();
  const envoyees: string[] = [];
  const enregistreur: Transport = {
    libelleFenetre: reel.libelleFenetre,
    envoyer(commande, args, options) {
      if (commande.startsWith("plugin:sql|") && !(args instanceof Uint8Array)) {
        envoyees.push(typeof args.query === "string" ? `${commande} ${args.query}` : commande);
      }
      return reel.envoyer(commande, args, options);
    },
    enregistrerRappel: (f) => reel.enregistrerRappel(f),
    retirerRappel: (id) => reel.retirerRappel(id),
  };
  definirTransport(enregistreur);
  return envoyees;
}

afterEach(() => definirTransport(pilote.transport()));

// What the host answers for a connection string after an inspection: a
// closed pool, or one never loaded.
async function etatConnexion(chemin: string): Promise<string> {
  try {
    await invoquer("plugin:sql|select", { db: `sqlite:${chemin}`, query: "SELECT 1", values: [] });
    return "ouverte";
  } catch (e) {
    return String(e);
  }
}

describe("BaseDonnees", () => {
  it("returns the rows with each value's storage class", async () => {
    const { base } = await baseMigree(pilote);
    const r = await base.execute("INSERT INTO etablissement (nom, ville) VALUES (?, ?)", ["IUT", "2025"]);
    expect(r).toEqual({ lastInsertId: 1, rowsAffected: 1 });
    expect(await base.select("SELECT id, nom, ville, logo, 2.5 AS reel FROM etablissement WHERE id = ?", [1])).toEqual([
      { id: 1, nom: "IUT", ville: "2025", logo: null, reel: 2.5 },
    ]);
  });

  it("after `fermer`, every statement fails with the host's error", async () => {
    const { base } = await baseMigree(pilote);
    await base.fermer();
    await expect(base.select("SELECT 1")).rejects.toBe("attempted to acquire a connection on a closed pool");
  });

  it("at version 2, sends only the load, the two reads of the file's check, the pragma and the version read", async () => {
    const { chemin } = await baseMigree(pilote);
    const envoyees = enregistrerCommandes();
    await ouvrirBase(chemin);
    expect(envoyees).toEqual([
      "plugin:sql|load",
      expect.stringMatching(/^plugin:sql\|select SELECT \(SELECT page_count FROM pragma_page_count\)/),
      expect.stringMatching(/^plugin:sql\|select SELECT m\.type AS type, .* FROM main\.sqlite_master /),
      "plugin:sql|execute PRAGMA foreign_keys = ON",
      "plugin:sql|select PRAGMA user_version",
    ]);
  });

  it("turns foreign keys on and brings the file up to date", async () => {
    const { base } = await baseMigree(pilote);
    expect(await base.select("PRAGMA user_version")).toEqual([{ user_version: 2 }]);
    await expect(base.execute("INSERT INTO classe (etablissement_id, libelle) VALUES (?, ?)", [9, "X"])).rejects.toBe(
      "error returned from database: (code: 787) FOREIGN KEY constraint failed",
    );
  });
});

describe("inspecterFichier", () => {
  it("counts the rows of a version 1 copy without migrating it or leaving it open", async () => {
    const chemin = cheminNeuf(pilote, "copie");
    await preparerFichier(chemin, [
      ...decouperScript(migration0001),
      "PRAGMA user_version = 1",
      "INSERT INTO etablissement (id, nom) VALUES (1, 'E')",
      "INSERT INTO classe (id, etablissement_id, libelle) VALUES (1, 1, 'C')",
      "INSERT INTO etudiant (id, classe_id, numero, nom) VALUES (1, 1, '01', 'A'), (2, 1, '02', 'B'), (3, 1, '03', 'C')",
      "INSERT INTO cours (id, classe_id, matiere) VALUES (1, 1, 'M'), (2, 1, 'N')",
      "INSERT INTO seance (id, cours_id, date, heure_debut, heure_fin) VALUES ('s1', 1, '2025-10-06', '08:00', '09:00')",
    ]);
    expect(await inspecterFichier(chemin)).toEqual({ etudiants: 3, cours: 2, seances: 1, notes: 0 });
    expect(await etatConnexion(chemin)).toBe("attempted to acquire a connection on a closed pool");
    const relue = new BaseDonnees(await SqlConnection.load(`sqlite:${chemin}`));
    expect(await relue.select("PRAGMA user_version")).toEqual([{ user_version: 1 }]);
    await relue.fermer();
  });

  it("gives null for an empty database and closes its connection", async () => {
    const chemin = cheminNeuf(pilote, "vide");
    await preparerFichier(chemin, []);
    expect(await inspecterFichier(chemin)).toBeNull();
    expect(await etatConnexion(chemin)).toBe("attempted to acquire a connection on a closed pool");
  });

  it("gives null for a file that is not a database, without changing it", async () => {
    const chemin = join(pilote.dossier, "notes.db");
    await writeText(chemin, "bonjour, ceci n'est pas une base");
    expect(await inspecterFichier(chemin)).toBeNull();
    expect(await readText(chemin)).toBe("bonjour, ceci n'est pas une base");
    expect(await etatConnexion(chemin)).not.toBe("ouverte");
  });

  it("gives null for a path where nothing exists, without creating a file there", async () => {
    const chemin = join(pilote.dossier, "sauvegardes-absentes", "velmor-2025-10-06-101500.db");
    const voisin = cheminNeuf(pilote, "disparue");
    expect(await inspecterFichier(chemin)).toBeNull();
    const envoyees = enregistrerCommandes();
    expect(await inspecterFichier(voisin)).toBeNull();
    expect(envoyees).toEqual([]);
    expect(await pathExists(voisin)).toBe(false);
    expect(await etatConnexion(voisin)).toBe(`database sqlite:${voisin} not loaded`);
  });
});
