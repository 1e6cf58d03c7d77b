// The host's commands the interface calls, with their arguments and replies.

export interface DirectoryEntry {
  name: string;
  isDirectory: boolean;
  isFile: boolean;
  isSymlink: boolean;
}

// As the host sends it: times in whole milliseconds since 1970, or null.
export interface FileStatusBrut {
  isFile: boolean;
  isDirectory: boolean;
  isSymlink: boolean;
  size: number;
  mtime: number | null;
  atime: number | null;
  birthtime: number | null;
  readonly: boolean;
  fileAttributes: number;
  // The POSIX identity of the file; null where the system gives none.
  dev: number | null;
  ino: number | null;
}

export interface FiltreDialogue {
  name: string;
  extensions: string[];
}

export interface OptionsOuverture {
  multiple?: false;
  directory?: false;
  filters?: FiltreDialogue[];
}

export interface OptionsEnregistrement {
  defaultPath?: string;
  filters?: FiltreDialogue[];
}

// Whether the data file under a connection is still the one it opened.
export interface EtatFichierBase {
  moved: boolean;
  cause: "replaced" | "deleted" | "unreachable" | null;
  readonly: boolean;
  // Told once, to the page that opened the path again: the rescue copy the
  // host made of the earlier connection, whose file had changed under it.
  rescuedBefore: { copy: string; cause: "replaced" | "deleted" | "unreachable" } | null;
}

// A folder a rescue copy may go to; `sameDevice`: only on the data file's device.
export interface DestinationSecours {
  folder: string;
  sameDevice: boolean;
}

export type ValeurSql = string | number | boolean | null | unknown[] | Record<string, unknown>;
export type LigneSql = Record<string, unknown>;

export interface CibleFenetre {
  kind: "Window";
  label: string;
}

// This computer and this host process, as the host names them.
export interface IdentiteInstance {
  poste: string;
  processus: string;
}

export interface Commandes {
  "plugin:sql|load": { args: { db: string }; reponse: string };
  "plugin:sql|execute": { args: { db: string; query: string; values: ValeurSql[] }; reponse: [number, number] };
  "plugin:sql|select": { args: { db: string; query: string; values: ValeurSql[] }; reponse: LigneSql[] };
  "plugin:sql|close": { args: { db: string }; reponse: boolean };
  "plugin:sql|status": { args: { db: string }; reponse: EtatFichierBase };
  "plugin:sql|rescue": { args: { db: string; destinations: DestinationSecours[]; name: string }; reponse: string };
  "plugin:path|resolve_directory": { args: { directory: 14 }; reponse: string };
  "plugin:path|join": { args: { paths: string[] }; reponse: string };
  "plugin:path|dirname": { args: { path: string }; reponse: string };
  "plugin:dialog|open": { args: { options: Readonly<OptionsOuverture> }; reponse: string | null };
  "plugin:dialog|save": { args: { options: Readonly<OptionsEnregistrement> }; reponse: string | null };
  "plugin:fs|exists": { args: { path: string }; reponse: boolean };
  "plugin:fs|mkdir": { args: { path: string; options: { recursive: boolean } }; reponse: null };
  "plugin:fs|read_dir": { args: { path: string }; reponse: DirectoryEntry[] };
  "plugin:fs|read_file": { args: { path: string }; reponse: Uint8Array };
  "plugin:fs|read_text_file": { args: { path: string }; reponse: Uint8Array };
  "plugin:fs|remove": { args: { path: string }; reponse: null };
  "plugin:fs|stat": { args: { path: string }; reponse: FileStatusBrut };
  "plugin:fs|copy_file": { args: { fromPath: string; toPath: string }; reponse: null };
  "plugin:instance|current": { args: Record<string, never>; reponse: IdentiteInstance };
  "plugin:instance|alive": { args: { processus: string }; reponse: boolean };
  "plugin:window|destroy": { args: { label: string }; reponse: null };
  "plugin:event|listen": { args: { event: string; target: CibleFenetre; handler: number }; reponse: number };
  "plugin:event|unlisten": { args: { event: string; eventId: number }; reponse: null };
}

// The two writing commands carry raw bytes and two headers instead.
export type CommandeEcriture = "plugin:fs|write_file" | "plugin:fs|write_text_file";

// Every command the page sends, by name: the compiler holds it to the two
// declarations above, a test to what the host serves and grants.
export const nomsCommandes = [
  "plugin:sql|load",
  "plugin:sql|execute",
  "plugin:sql|select",
  "plugin:sql|close",
  "plugin:sql|status",
  "plugin:sql|rescue",
  "plugin:path|resolve_directory",
  "plugin:path|join",
  "plugin:path|dirname",
  "plugin:dialog|open",
  "plugin:dialog|save",
  "plugin:fs|exists",
  "plugin:fs|mkdir",
  "plugin:fs|read_dir",
  "plugin:fs|read_file",
  "plugin:fs|read_text_file",
  "plugin:fs|remove",
  "plugin:fs|stat",
  "plugin:fs|copy_file",
  "plugin:fs|write_file",
  "plugin:fs|write_text_file",
  "plugin:instance|current",
  "plugin:instance|alive",
  "plugin:window|destroy",
  "plugin:event|listen",
  "plugin:event|unlisten",
] as const satisfies readonly (keyof Commandes | CommandeEcriture)[];

// Fails to compile when a declared command is missing from the list.
type CommandesOubliees = Exclude<keyof Commandes | CommandeEcriture, (typeof nomsCommandes)[number]>;
export const listeComplete: [CommandesOubliees] extends [never] ? true : CommandesOubliees = true;
