// What a killed copy, restore or host write leaves behind, removed at the
// next opening: only the program's own temporary names, only in the folders
// it writes them to (the data file's, its backup folder, the application
// data folder).

import { appDataDirectory, joinPaths, listDirectory, parentDirectory, pathExists, removePath } from "../hote/hote";
import { nomFichier } from "../fondation/Application";
import { dossierSauvegardes, prefixeSonde } from "./sauvegardes";

const uuid = "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}";
// SQLite's files beside a database written under a temporary name.
const compagnon = "(?:-journal|-wal|-shm)?";

// The host's atomic replacement: a hidden name with mkostemp's six letters
// and digits, in the target's folder.
const remplacementHote = /^\.velmor-[A-Za-z0-9]{6}$/;
// The probe of the backup folder, in that folder or beside the data file.
const sondeEcriture = new RegExp(`^${echapper(prefixeSonde)}${uuid}$`);
// A backup copy being written under its name followed by a UUID.
const copieEnCours = new RegExp(`^velmor-\\d{4}-\\d{2}-\\d{2}-\\d{6}\\.db\\.${uuid}\\.tmp${compagnon}$`);

function echapper(texte: string): string {
  return texte.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}

// The data file's image written under a temporary name (restore, move).
function imageEnCours(nomBase: string): RegExp {
  return new RegExp(`^${echapper(nomBase)}\\.${uuid}\\.tmp${compagnon}$`);
}

// Each folder with the names that are the program's own there.
async function dossiersEtMotifs(chemin: string): Promise<Map<string, RegExp[]>> {
  const dossierDonnees = await parentDirectory(chemin);
  const [sauvegardes, application] = await Promise.all([
    joinPaths(dossierDonnees, dossierSauvegardes),
    appDataDirectory(),
  ]);
  const dossiers = new Map<string, RegExp[]>();
  const ajouter = (dossier: string, motifs: RegExp[]) =>
    dossiers.set(dossier, [...(dossiers.get(dossier) ?? []), ...motifs]);
  ajouter(dossierDonnees, [remplacementHote, sondeEcriture, imageEnCours(nomFichier(chemin))]);
  ajouter(sauvegardes, [remplacementHote, sondeEcriture, copieEnCours]);
  ajouter(application, [remplacementHote]);
  return dossiers;
}

// Best effort: a folder that cannot be listed or a file that cannot be
// removed is left as it is. Gives the paths removed.
export async function nettoyerTemporaires(chemin: string): Promise<string[]> {
  const supprimes: string[] = [];
  for (const [dossier, motifs] of await dossiersEtMotifs(chemin)) {
    try {
      if (!(await pathExists(dossier))) continue;
      for (const entree of await listDirectory(dossier)) {
        if (!entree.isFile || entree.isSymlink || !motifs.some((m) => m.test(entree.name))) continue;
        const fichier = await joinPaths(dossier, entree.name);
        try {
          await removePath(fichier);
          supprimes.push(fichier);
        } catch {
          // In use or already gone: the next opening tries again.
        }
      }
    } catch {
      // The folder cannot be read: nothing of it is touched.
    }
  }
  return supprimes;
}
