// The transport of the interface's tests: the page-side host module talks to
// the test driver (velmor_pilote), the host's real services without a
// window, over its standard input and output, one JSON object per line.

import { spawn, type ChildProcessWithoutNullStreams } from "node:child_process";
import { randomUUID } from "node:crypto";
import { createInterface } from "node:readline";

import type { ArgumentsCommande, OptionsEnvoi, Transport } from "./transport";

interface ReponsePilote {
  id?: number | null;
  ok?: unknown;
  octets?: string;
  err?: string;
  cle?: string;
  rappel?: number;
  evenement?: unknown;
}

interface EnAttente {
  resoudre: (valeur: unknown) => void;
  rejeter: (raison: string) => void;
}

export interface OptionsPilote {
  binaire: string;
  env: NodeJS.ProcessEnv;
}

// A dialog answer for the driver: a chosen path, null for a cancel, a
// boolean for a "replace this file?" question.
export type ReponseDialogue = string | null | boolean;

// Lone surrogates would make the host's JSON reader refuse the whole call.
function texteBienForme(_cle: string, valeur: unknown): unknown {
  return typeof valeur === "string" ? valeur.toWellFormed() : valeur;
}

export class TransportPilote implements Transport {
  readonly libelleFenetre = "main";
  private readonly attentes = new Map<number, EnAttente>();
  private readonly rappels = new Map<number, (evenement: unknown) => void>();
  private prochainId = 1;
  private prochainRappel = 1;
  private cle = "";
  private fin: string | null = null;
  private readonly sortie: Promise<number | null>;
  private readonly document = randomUUID();

  private constructor(private readonly processus: ChildProcessWithoutNullStreams) {
    this.sortie = new Promise((resoudre) => {
      processus.on("exit", (code) => {
        this.terminer(`the test driver stopped (status ${String(code)})`);
        resoudre(code);
      });
    });
    processus.on("error", (e) => this.terminer(`the test driver failed: ${e.message}`));
    // A write after the driver died must fail the call, not the test run.
    processus.stdin.on("error", (e) => this.terminer(`the test driver stopped reading: ${e.message}`));
  }

  // Starts the driver and waits for its first line, which carries its key.
  static demarrer(options: OptionsPilote): Promise<TransportPilote> {
    const processus = spawn(options.binaire, [], { env: options.env, stdio: ["pipe", "pipe", "pipe"] });
    const transport = new TransportPilote(processus);
    let erreurs = "";
    processus.stderr.setEncoding("utf8");
    processus.stderr.on("data", (morceau: string) => {
      erreurs += morceau;
    });
    return new Promise((resoudre, rejeter) => {
      const lignes = createInterface({ input: processus.stdout });
      let premiere = true;
      lignes.on("line", (ligne) => {
        if (premiere) {
          premiere = false;
          const tete = JSON.parse(ligne) as ReponsePilote;
          if (typeof tete.cle !== "string") return rejeter(new Error(`unexpected first line: ${ligne}`));
          transport.cle = tete.cle;
          return resoudre(transport);
        }
        transport.recevoir(ligne);
      });
      void transport.sortie.then((code) => {
        if (premiere)
          rejeter(new Error(`the test driver ${options.binaire} stopped (status ${String(code)}): ${erreurs}`));
      });
      processus.on("error", (e) => rejeter(e));
    });
  }

  envoyer(commande: string, args: ArgumentsCommande | Uint8Array, options?: OptionsEnvoi): Promise<unknown> {
    const enveloppe: Record<string, unknown> = { cle: this.cle, doc: this.document, commande };
    // Bytes from another realm (a jsdom test's TextEncoder) are bytes too.
    if (ArrayBuffer.isView(args)) {
      enveloppe.corps = Buffer.from(args.buffer, args.byteOffset, args.byteLength).toString("base64");
      enveloppe.entetes = options?.headers ?? {};
    } else {
      enveloppe.args = args;
    }
    return this.ecrire(enveloppe);
  }

  enregistrerRappel(fonction: (evenement: unknown) => void): number {
    const id = this.prochainRappel++;
    this.rappels.set(id, fonction);
    return id;
  }

  retirerRappel(id: number): void {
    this.rappels.delete(id);
  }

  // The next open or save dialogs take these answers, in order.
  async repondreDialogues(...reponses: ReponseDialogue[]): Promise<void> {
    await this.ecrire({ controle: "dialogues", reponses });
  }

  // The dialog requests shown since the last call: kind ("open", "save",
  // "replace", "message"), filters, folder and proposed name.
  async demandesDialogues(): Promise<Record<string, unknown>[]> {
    return (await this.ecrire({ controle: "demandes" })) as Record<string, unknown>[];
  }

  // A close request on the window "main", as its close button makes it.
  // Gives whether the window was destroyed at once (no listener).
  async demanderFermeture(): Promise<boolean> {
    return (await this.ecrire({ controle: "fermeture" })) as boolean;
  }

  async fenetreDetruite(): Promise<boolean> {
    return ((await this.ecrire({ controle: "fenetre" })) as { detruite: boolean }).detruite;
  }

  // Ends the driver's input; it closes its pools and exits.
  async arreter(): Promise<number | null> {
    if (this.fin === null) this.processus.stdin.end();
    return this.sortie;
  }

  private ecrire(objet: Record<string, unknown>): Promise<unknown> {
    if (this.fin !== null) return Promise.reject(this.fin);
    const id = this.prochainId++;
    return new Promise((resoudre, rejeter) => {
      this.attentes.set(id, { resoudre, rejeter });
      this.processus.stdin.write(JSON.stringify({ id, ...objet }, texteBienForme) + "\n");
    });
  }

  private recevoir(ligne: string): void {
    const reponse = JSON.parse(ligne) as ReponsePilote;
    if (typeof reponse.rappel === "number") {
      this.rappels.get(reponse.rappel)?.(reponse.evenement);
      return;
    }
    const attente = typeof reponse.id === "number" ? this.attentes.get(reponse.id) : undefined;
    if (!attente) return;
    this.attentes.delete(reponse.id as number);
    if (Object.hasOwn(reponse, "err")) attente.rejeter(String(reponse.err));
    else if (Object.hasOwn(reponse, "octets"))
      attente.resoudre(Uint8Array.from(Buffer.from(reponse.octets ?? "", "base64")));
    else attente.resoudre(reponse.ok);
  }

  private terminer(raison: string): void {
    if (this.fin !== null) return;
    this.fin = raison;
    for (const attente of this.attentes.values()) attente.rejeter(raison);
    this.attentes.clear();
  }
}
