// A USB stick for the window tests: an exFAT image on a loop device, mounted
// through FUSE (mount.exfat-fuse), that a test can pull out while the
// program has its data file open on it.
//
// Use: branch it inside the test and give its cleaning to onTestFinished,
// which runs after the afterEach that stops the program, also when the
// test fails (the last one given runs first):
//
//   const dossier = mkdtempSync(join(tmpdir(), "velmor-cle-"));
//   onTestFinished(() => rmSync(dossier, { recursive: true, force: true }));
//   const cle = await CleUsb.brancher(dossier, 65534);
//   onTestFinished(() => cle.nettoyer());
//
// Keep `dossier` out of the program's run folder: that one is removed with
// the program, and a dead mount point in it could not be.
import { execFileSync } from "node:child_process";
import {
  chmodSync,
  chownSync,
  copyFileSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  realpathSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { basename, join } from "node:path";
import { onTestFinished } from "vitest";
import { attendre } from "./programme";
import type { DossiersProgramme } from "./programme";
import { processusDuSysteme } from "./processus";

// The mount points of this process's namespace, with mountinfo's octal
// escapes ("\040" for a space) undone.
export function pointsDeMontage(): string[] {
  return readFileSync("/proc/self/mountinfo", "utf8")
    .split("\n")
    .filter((l) => l !== "")
    .map((l) => l.split(" ")[4]!.replace(/\\([0-7]{3})/g, (_, o: string) => String.fromCharCode(parseInt(o, 8))));
}

const monte = (point: string) => pointsDeMontage().includes(point);
const vivant = (pid: number) => existsSync(`/proc/${pid}`);

function lancer(programme: string, args: string[]): string {
  return execFileSync(programme, args, { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] }).trim();
}

export class CleUsb {
  private constructor(
    // Where the stick is mounted: `<dossier>/cle`.
    readonly racine: string,
    private readonly image: string,
    private readonly peripherique: string,
    // The FUSE process that serves the mount.
    readonly pidFuse: number,
  ) {}

  // A fresh 64 MB stick mounted at `<dossier>/cle`, its files owned by `uid`
  // (root if none) and open to every user: the program may run as another
  // user than the root that mounts it. `dossier` is made traversable.
  static async brancher(dossier: string, uid = 0): Promise<CleUsb> {
    // mountinfo and the loop device name paths without symbolic links.
    const image = join(realpathSync(dossier), "cle.img");
    const racine = join(realpathSync(dossier), "cle");
    mkdirSync(racine, { recursive: true });
    // mkdtemp's 0700 would stop another user on the way to the stick.
    chmodSync(dossier, 0o755);
    lancer("truncate", ["-s", "64M", image]);
    lancer("mkfs.exfat", ["-L", "VELMOR", image]);
    // Run as root, mount.exfat-fuse asks for a block device.
    const peripherique = lancer("losetup", ["--find", "--show", image]);
    let pid: number | undefined;
    try {
      // Its own options already give allow_other, so root's driver and
      // tests reach the files too.
      lancer("mount.exfat-fuse", ["-o", `uid=${uid},gid=${uid},dmask=0022,fmask=0133`, peripherique, racine]);
      await attendre(() => monte(racine), `the stick mounted at ${racine}`, 10_000);
      pid = processusDuSysteme().find(
        (p) => p.ligne[0]!.endsWith("mount.exfat-fuse") && p.ligne.includes(racine) && p.ligne.includes(peripherique),
      )?.pid;
      if (pid === undefined) throw new Error(`no FUSE process serves ${racine}`);
      return new CleUsb(racine, image, peripherique, pid);
    } catch (e) {
      await new CleUsb(racine, image, peripherique, pid ?? -1).nettoyer();
      throw e;
    }
  }

  // Pulled out: the FUSE process dies, and every path under `racine`, the
  // open files too, then fail with ENOTCONN ("Transport endpoint is not
  // connected"). The mount point stays until `nettoyer`.
  async debrancher(): Promise<void> {
    if (vivant(this.pidFuse)) process.kill(this.pidFuse, "SIGKILL");
    await attendre(() => !vivant(this.pidFuse), "the end of the stick's FUSE process", 10_000);
  }

  // Detached from the tree: the open files keep working, while `racine` is
  // the bare folder on the computer's own disk again.
  async demonterParesseusement(): Promise<void> {
    lancer("umount", ["-l", this.racine]);
    await attendre(() => !monte(this.racine), `the end of the mount at ${this.racine}`, 10_000);
  }

  // The loop device still serves this stick's image.
  private adosse(): boolean {
    const fichier = `/sys/block/${basename(this.peripherique)}/loop/backing_file`;
    return existsSync(fichier) && readFileSync(fichier, "utf8").trim() === this.image;
  }

  // Leaves no mount, no FUSE process and no image, whatever state the stick
  // is in. The loop device goes at once, or, while a program still holds a
  // file of a detached stick, as soon as it lets go.
  async nettoyer(): Promise<void> {
    if (monte(this.racine)) lancer("umount", ["-l", this.racine]);
    await attendre(() => !monte(this.racine), `the end of the mount at ${this.racine}`, 10_000);
    // A detached stick's process waits for the files still open on it.
    if (this.pidFuse > 0 && vivant(this.pidFuse)) process.kill(this.pidFuse, "SIGKILL");
    await attendre(() => this.pidFuse <= 0 || !vivant(this.pidFuse), "the end of the stick's FUSE process", 10_000);
    // Still in use, the device is only marked to go with its last user; one
    // already gone may serve another image by now.
    if (this.adosse()) lancer("losetup", ["--detach", this.peripherique]);
    rmSync(this.image, { force: true });
    rmSync(this.racine, { recursive: true, force: true });
  }
}

// A stick for the running test, owned by `uid`, in a folder of its own that
// `dossiers` records (for a file's check that no mount is left); both go
// when the test ends.
export async function brancherPourCeTest(uid: number, dossiers: string[]): Promise<CleUsb> {
  const dossier = mkdtempSync(join(tmpdir(), "velmor-cle-"));
  dossiers.push(dossier);
  onTestFinished(() => rmSync(dossier, { recursive: true, force: true }));
  const cle = await CleUsb.brancher(dossier, uid);
  onTestFinished(() => cle.nettoyer());
  return cle;
}

// The data file of a program's folders (its journal too) copied onto the
// stick, and the pointer file that makes the next start open it there, owned
// by `uid`. Gives the file's path on the stick.
export function placerSurLaCle(d: DossiersProgramme, cle: CleUsb, uid: number): string {
  const surLaCle = join(cle.racine, "velmor.db");
  copyFileSync(join(d.application, "velmor.db"), surLaCle);
  if (existsSync(join(d.application, "velmor.db-wal")))
    copyFileSync(join(d.application, "velmor.db-wal"), `${surLaCle}-wal`);
  const pointeur = join(d.application, "emplacement-velmor.txt");
  writeFileSync(pointeur, surLaCle);
  chownSync(pointeur, uid, uid);
  return surLaCle;
}
