import { readFileSync, renameSync, statSync, writeFileSync } from "node:fs";
import { hostname } from "node:os";
import { describe, expect, it } from "vitest";

import {
  SqlConnection,
  appDataDirectory,
  chooseOpenPath,
  chooseSavePath,
  copyPath,
  currentHostWindow,
  fileStatus,
  identiteInstance,
  joinPaths,
  listDirectory,
  makeDirectory,
  parentDirectory,
  pathExists,
  processusVivant,
  readBytes,
  readText,
  removePath,
  writeBytes,
  writeText,
} from "./hote";
import { cheminPilote, utiliserPilote } from "../test/pilote";
import { processusTermine } from "../test/stockage/processusTermine";

const pilote = utiliserPilote();

async function echec(promesse: Promise<unknown>): Promise<unknown> {
  try {
    await promesse;
  } catch (e) {
    return e;
  }
  throw new Error("the call succeeded");
}

describe("database", () => {
  it("loads, executes, selects and closes with the host's shapes", async () => {
    const db = `sqlite:${pilote.dossier}/velmor.db`;
    const base = await SqlConnection.load(db);
    expect(base.path).toBe(db);
    expect(await base.execute("CREATE TABLE t (id INTEGER PRIMARY KEY, nom TEXT, note REAL)")).toEqual({
      lastInsertId: 0,
      rowsAffected: 0,
    });
    expect(await base.execute("INSERT INTO t (nom, note) VALUES (?, ?)", ["Ana", 12])).toEqual({
      lastInsertId: 1,
      rowsAffected: 1,
    });
    expect(await base.select("SELECT id, nom, note, typeof(note) AS t FROM t")).toEqual([
      { id: 1, nom: "Ana", note: 12, t: "real" },
    ]);
    expect(await base.close()).toBe(true);
    expect(await echec(base.select("SELECT 1"))).toBe("attempted to acquire a connection on a closed pool");
  });

  it("gives SQLite's failure as a plain string", async () => {
    const base = await SqlConnection.load(`sqlite:${pilote.dossier}/echec.db`);
    expect(await echec(base.select("SELECT * FROM absente"))).toBe(
      "error returned from database: (code: 1) no such table: absente",
    );
  });
});

describe("data file moved under the connection", () => {
  it("tells the state and rescues a copy once another file was renamed over it", async () => {
    const chemin = `${pilote.dossier}/deplacee.db`;
    const base = await SqlConnection.load(`sqlite:${chemin}`);
    await base.execute("CREATE TABLE t (a INTEGER)");
    await base.execute("INSERT INTO t VALUES (?)", [1]);
    expect(await base.etat()).toEqual({ moved: false, cause: null, readonly: false, rescuedBefore: null });

    writeFileSync(`${pilote.dossier}/autre.db`, "");
    renameSync(`${pilote.dossier}/autre.db`, chemin);
    expect(await echec(base.execute("INSERT INTO t VALUES (?)", [2]))).toBe(
      "error returned from database: (code: 1032) database file moved, replaced or deleted since it was opened",
    );
    expect(await base.etat()).toEqual({ moved: true, cause: "replaced", readonly: false, rescuedBefore: null });
    const copie = await base.secourir([{ folder: `${pilote.dossier}/secours`, sameDevice: false }], "copie.db");
    expect(copie).toBe(`${pilote.dossier}/secours/copie.db`);
    const relue = await SqlConnection.load(`sqlite:${copie}`);
    expect(await relue.select("SELECT a FROM t")).toEqual([{ a: 1 }]);
    await relue.close();
    await base.close();
  });
});

describe("paths", () => {
  it("resolves the application folder without creating it, joins and takes parents", async () => {
    const dossier = await appDataDirectory();
    expect(dossier).toBe(pilote.dossierApplication);
    expect(await joinPaths(dossier, "velmor.db")).toBe(`${dossier}/velmor.db`);
    expect(await joinPaths("/a", "../b")).toBe("/b");
    expect(await parentDirectory(`${dossier}/velmor.db`)).toBe(dossier);
    expect(await parentDirectory("velmor.db")).toBe("");
    expect(await echec(parentDirectory("/"))).toBe("path does not have a parent");
  });
});

describe("files", () => {
  it("writes and reads text and bytes", async () => {
    const texte = `${pilote.dossier}/été ?%41.txt`;
    await writeText(texte, "une longue ligne de texte");
    await writeText(texte, "\uFEFFcourt é");
    expect(await readText(texte)).toBe("court é");
    const octets = `${pilote.dossier}/octets.bin`;
    await writeBytes(octets, new Uint8Array([0, 255, 0xc3]));
    expect(await readBytes(octets)).toEqual(new Uint8Array([0, 255, 0xc3]));
    expect(await readText(octets)).toBe("\u0000\uFFFD\uFFFD");
  });

  it("makes, lists, copies, tells the status and removes", async () => {
    const dossier = `${pilote.dossier}/sauvegardes/2024`;
    expect(await pathExists(dossier)).toBe(false);
    await makeDirectory(dossier);
    await makeDirectory(dossier);
    await writeText(`${dossier}/a.db`, "12345");
    await copyPath(`${dossier}/a.db`, `${dossier}/b.db`);
    const noms = (await listDirectory(dossier)).map((e) => e.name).sort();
    expect(noms).toEqual(["a.db", "b.db"]);
    const statut = await fileStatus(`${dossier}/b.db`);
    expect(statut.size).toBe(5);
    expect(statut.isFile).toBe(true);
    expect(statut.mtime).toBeInstanceOf(Date);
    expect(statut.mtime?.getTime()).toBe(Math.floor(statSync(`${dossier}/b.db`).mtimeMs));
    await removePath(`${dossier}/a.db`);
    expect(await pathExists(`${dossier}/a.db`)).toBe(false);
    expect(await echec(removePath(`${dossier}/a.db`))).toBe(
      `failed to get metadata of path: ${dossier}/a.db with error: No such file or directory (os error 2)`,
    );
  });

  it("refuses a parent component", async () => {
    expect(await echec(writeText(`${pilote.dossier}/../x`, "x"))).toBe(
      "Unsafe PathBuf: cannot traverse directory, rewrite the path without the use of `../`",
    );
  });
});

describe("dialogs", () => {
  it("answers from the queue and shows what was asked", async () => {
    await pilote.repondreDialogues(`${pilote.dossier}/releve`, null);
    expect(
      await chooseSavePath({
        defaultPath: "/docs/releve.pdf",
        filters: [{ name: "Document PDF", extensions: ["pdf"] }],
      }),
    ).toBe(`${pilote.dossier}/releve.pdf`);
    expect(await chooseOpenPath({ filters: [{ name: "Base Velmor", extensions: ["db"] }] })).toBeNull();
    expect(await pilote.demandesDialogues()).toEqual([
      {
        filters: [{ name: "Document PDF", extensions: ["pdf"] }],
        folder: "/docs",
        name: "releve.pdf",
        kind: "save",
      },
      { filters: [{ name: "Base Velmor", extensions: ["db"] }], folder: null, name: null, kind: "open" },
    ]);
  });
});

describe("window", () => {
  it("keeps the window open while a close listener exists, then destroys it", async () => {
    const recu: string[] = [];
    await currentHostWindow().onCloseRequested((attempt) => {
      recu.push(attempt.event);
    });
    expect(await pilote.transport().demanderFermeture()).toBe(false);
    await expect.poll(() => pilote.transport().fenetreDetruite()).toBe(true);
    expect(recu).toEqual(["velmor://close-requested"]);
  });
});

describe("this run", () => {
  it("names the host's boot of its computer and its process, and tells which processes still run", async () => {
    const { poste, processus } = await identiteInstance();
    const demarrage = readFileSync("/proc/sys/kernel/random/boot_id", "utf8").trim();
    expect(poste).toBe(`${readFileSync("/etc/machine-id", "utf8").trim()}/${demarrage}/${hostname()}`);
    const [pid, debut] = processus.split(":");
    expect(readFileSync(`/proc/${pid}/cmdline`, "utf8").split("\0")[0]).toBe(cheminPilote());
    expect(debut).toMatch(/^[0-9]+$/);
    expect(await processusVivant(processus)).toBe(true);
    expect(await processusVivant(await processusTermine())).toBe(false);
    expect(await processusVivant("velmor")).toBe(false);
  });
});
