// The only module that talks to the host. Every disk, database, dialog and
// window operation of the interface goes through these functions.

import type {
  CommandeEcriture,
  Commandes,
  DestinationSecours,
  DirectoryEntry,
  EtatFichierBase,
  FileStatusBrut,
  IdentiteInstance,
  LigneSql,
  OptionsEnregistrement,
  OptionsOuverture,
  ValeurSql,
} from "./commandes";
import { transportCourant } from "./transport";

export type { EtatFichierBase } from "./commandes";

export async function invoquer<C extends keyof Commandes>(
  commande: C,
  args: Commandes[C]["args"],
): Promise<Commandes[C]["reponse"]> {
  return (await transportCourant().envoyer(commande, args)) as Commandes[C]["reponse"];
}

// ---------- Database ----------

export interface ResultatExecution {
  lastInsertId: number;
  rowsAffected: number;
}

export class SqlConnection {
  private constructor(readonly path: string) {}

  static async load(db: string): Promise<SqlConnection> {
    return new SqlConnection(await invoquer("plugin:sql|load", { db }));
  }

  async execute(query: string, values: ValeurSql[] = []): Promise<ResultatExecution> {
    const [rowsAffected, lastInsertId] = await invoquer("plugin:sql|execute", { db: this.path, query, values });
    return { lastInsertId, rowsAffected };
  }

  async select<T = LigneSql>(query: string, values: ValeurSql[] = []): Promise<T[]> {
    return (await invoquer("plugin:sql|select", { db: this.path, query, values })) as T[];
  }

  async close(db: string = this.path): Promise<boolean> {
    return invoquer("plugin:sql|close", { db });
  }

  // Whether the data file is still the one opened, and can be written.
  async etat(): Promise<EtatFichierBase> {
    return invoquer("plugin:sql|status", { db: this.path });
  }

  // Copies the database as the connection sees it to `name` in the first
  // destination folder that can take it; gives the path written.
  async secourir(destinations: DestinationSecours[], name: string): Promise<string> {
    return invoquer("plugin:sql|rescue", { db: this.path, destinations, name });
  }
}

// ---------- Paths ----------

const dossierDonneesApplication = 14;

export function appDataDirectory(): Promise<string> {
  return invoquer("plugin:path|resolve_directory", { directory: dossierDonneesApplication });
}

export function joinPaths(...paths: string[]): Promise<string> {
  return invoquer("plugin:path|join", { paths });
}

export function parentDirectory(path: string): Promise<string> {
  return invoquer("plugin:path|dirname", { path });
}

// ---------- Dialogs ----------

export function chooseOpenPath(options: OptionsOuverture): Promise<string | null> {
  return invoquer("plugin:dialog|open", { options: Object.freeze({ ...options }) });
}

export function chooseSavePath(options: OptionsEnregistrement): Promise<string | null> {
  return invoquer("plugin:dialog|save", { options: Object.freeze({ ...options }) });
}

// ---------- Files ----------

export interface FileStatus {
  isFile: boolean;
  isDirectory: boolean;
  isSymlink: boolean;
  size: number;
  mtime: Date | null;
  atime: Date | null;
  birthtime: Date | null;
  readonly: boolean;
  fileAttributes: number;
  dev: number | null;
  ino: number | null;
}

export function pathExists(path: string): Promise<boolean> {
  return invoquer("plugin:fs|exists", { path });
}

export async function makeDirectory(
  path: string,
  options: { recursive: boolean } = { recursive: true },
): Promise<void> {
  await invoquer("plugin:fs|mkdir", { path, options });
}

export function listDirectory(path: string): Promise<DirectoryEntry[]> {
  return invoquer("plugin:fs|read_dir", { path });
}

export async function readBytes(path: string): Promise<Uint8Array> {
  return versOctets(await invoquer("plugin:fs|read_file", { path }));
}

// UTF-8, invalid sequences replaced, a leading byte-order mark dropped.
export async function readText(path: string): Promise<string> {
  const octets = versOctets(await invoquer("plugin:fs|read_text_file", { path }));
  return new TextDecoder("utf-8").decode(octets);
}

export async function removePath(path: string): Promise<void> {
  await invoquer("plugin:fs|remove", { path });
}

const enDate = (ms: number | null): Date | null => (ms === null ? null : new Date(ms));

export async function fileStatus(path: string): Promise<FileStatus> {
  const brut: FileStatusBrut = await invoquer("plugin:fs|stat", { path });
  return {
    isFile: brut.isFile,
    isDirectory: brut.isDirectory,
    isSymlink: brut.isSymlink,
    size: brut.size,
    mtime: enDate(brut.mtime),
    atime: enDate(brut.atime),
    birthtime: enDate(brut.birthtime),
    readonly: brut.readonly,
    fileAttributes: brut.fileAttributes,
    dev: brut.dev,
    ino: brut.ino,
  };
}

export async function copyPath(fromPath: string, toPath: string): Promise<void> {
  await invoquer("plugin:fs|copy_file", { fromPath, toPath });
}

async function ecrire(commande: CommandeEcriture, path: string, octets: Uint8Array): Promise<void> {
  await transportCourant().envoyer(commande, octets, { headers: { path: encodeURIComponent(path) } });
}

export function writeBytes(path: string, octets: Uint8Array): Promise<void> {
  return ecrire("plugin:fs|write_file", path, octets);
}

export function writeText(path: string, texte: string): Promise<void> {
  return ecrire("plugin:fs|write_text_file", path, new TextEncoder().encode(texte.toWellFormed()));
}

function versOctets(valeur: unknown): Uint8Array {
  if (valeur instanceof Uint8Array) return valeur;
  if (Array.isArray(valeur)) return Uint8Array.from(valeur as number[]);
  throw "unexpected reply: bytes expected";
}

// ---------- This run ----------

// The host's computer and process, the same for its whole run.
export function identiteInstance(): Promise<IdentiteInstance> {
  return invoquer("plugin:instance|current", {});
}

// Whether the process `processus` (as `identiteInstance` names one) still
// runs on the host's computer.
export function processusVivant(processus: string): Promise<boolean> {
  return invoquer("plugin:instance|alive", { processus });
}

// ---------- Window ----------

export const evenementFermeture = "velmor://close-requested";

export interface EvenementHote {
  event: string;
  id: number;
  payload: unknown;
}

export interface CloseAttempt {
  readonly event: string;
  readonly id: number;
  preventDefault(): void;
  isPreventDefault(): boolean;
}

export class HostWindow {
  constructor(readonly label: string) {}

  async destroy(): Promise<void> {
    await invoquer("plugin:window|destroy", { label: this.label });
  }

  // On each close request the handler runs; unless it called
  // preventDefault(), the window is then destroyed.
  async onCloseRequested(handler: (attempt: CloseAttempt) => void | Promise<void>): Promise<() => Promise<void>> {
    const transport = transportCourant();
    const rappel = transport.enregistrerRappel((brut) => {
      const evenement = brut as EvenementHote;
      let empeche = false;
      const attempt: CloseAttempt = {
        event: evenement.event,
        id: evenement.id,
        preventDefault: () => {
          empeche = true;
        },
        isPreventDefault: () => empeche,
      };
      void (async () => {
        await handler(attempt);
        if (!attempt.isPreventDefault()) await this.destroy();
      })();
    });
    const id = await invoquer("plugin:event|listen", {
      event: evenementFermeture,
      target: { kind: "Window", label: this.label },
      handler: rappel,
    });
    return async () => {
      transport.retirerRappel(rappel);
      await invoquer("plugin:event|unlisten", { event: evenementFermeture, eventId: id });
    };
  }
}

// The instance token that the host keeps for its whole run (it survives a
// reload and a crash of the page's process), or null without one.
export function hostInstanceToken(): string | null {
  try {
    const jeton = transportCourant().jetonInstance;
    return typeof jeton === "string" && jeton !== "" ? jeton : null;
  } catch {
    return null;
  }
}

export function currentHostWindow(): HostWindow {
  return new HostWindow(transportCourant().libelleFenetre);
}
