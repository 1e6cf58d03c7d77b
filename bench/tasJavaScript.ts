// The page's JavaScript heap as the web inspector sees it, through the remote
// server WebKit opens when WEBKIT_INSPECTOR_HTTP_SERVER is set: a full
// collection on demand, and a heap snapshot counted by kind of object.

import WebSocket from "ws";

export interface Tas {
  octets: number;
  objets: number;
  // Count and bytes of each kind of object (a constructor's name, "Object",
  // "HTMLDivElement", "string"…).
  parGenre: Map<string, { n: number; octets: number }>;
}

interface Message {
  id?: number;
  method?: string;
  params?: { targetInfo?: { targetId: string; type: string }; message?: string };
  result?: Record<string, unknown>;
  error?: { message: string };
}

export class InspecteurDuTas {
  private prochain = 1;
  private readonly ecouteurs = new Map<string, ((p: Record<string, unknown>) => void)[]>();
  private readonly enAttente = new Map<number, { ok: (r: Record<string, unknown>) => void; ko: (e: Error) => void }>();

  private constructor(
    private readonly ws: WebSocket,
    private readonly cible: string,
  ) {
    ws.on("message", (d: Buffer) => {
      const m = JSON.parse(d.toString()) as Message;
      if (m.method !== "Target.dispatchMessageFromTarget" || !m.params?.message) return;
      const r = JSON.parse(m.params.message) as Message;
      if (r.method) {
        for (const f of this.ecouteurs.get(r.method) ?? []) f(r.params as Record<string, unknown>);
        this.ecouteurs.delete(r.method);
      }
      const attente = r.id === undefined ? undefined : this.enAttente.get(r.id);
      if (!attente) return;
      this.enAttente.delete(r.id!);
      if (r.error) attente.ko(new Error(r.error.message));
      else attente.ok(r.result ?? {});
    });
  }

  // The first page the server lists (the program has one).
  static async ouvrir(port: number): Promise<InspecteurDuTas> {
    const page = await fetch(`http://127.0.0.1:${port}/`).then((r) => r.text());
    const chemin = /\/socket\/\d+\/\d+\/WebPage/.exec(page)?.[0];
    if (!chemin) throw new Error(`no inspectable page on port ${port}`);
    const ws = new WebSocket(`ws://127.0.0.1:${port}${chemin}`, { maxPayload: 2 ** 31 });
    const cible = await new Promise<string>((ok, ko) => {
      ws.on("error", ko);
      ws.on("message", (d: Buffer) => {
        const m = JSON.parse(d.toString()) as Message;
        if (m.method === "Target.targetCreated" && m.params?.targetInfo?.type === "page")
          ok(m.params.targetInfo.targetId);
      });
    });
    const inspecteur = new InspecteurDuTas(ws, cible);
    await inspecteur.demander("Heap.enable");
    return inspecteur;
  }

  demander(method: string, params: Record<string, unknown> = {}): Promise<Record<string, unknown>> {
    const id = this.prochain++;
    const message = JSON.stringify({ id, method, params });
    return new Promise((ok, ko) => {
      this.enAttente.set(id, { ok, ko });
      this.ws.send(
        JSON.stringify({ id, method: "Target.sendMessageToTarget", params: { targetId: this.cible, message } }),
      );
    });
  }

  // The next event of that name the page sends.
  evenement(method: string): Promise<Record<string, unknown>> {
    return new Promise((ok) => this.ecouteurs.set(method, [...(this.ecouteurs.get(method) ?? []), ok]));
  }

  // The web process's memory by WebKit's own categories (JavaScript heap,
  // JIT code, images, layers, page, other), in MB.
  async categories(): Promise<Record<string, number>> {
    await this.demander("Memory.enable").catch(() => undefined);
    const suivante = this.evenement("Memory.trackingUpdate");
    await this.demander("Memory.startTracking");
    const e = (await suivante) as { event: { categories: { type: string; size: number }[] } };
    await this.demander("Memory.stopTracking");
    return Object.fromEntries(e.event.categories.map((c) => [c.type, c.size / 2 ** 20]));
  }

  async ramasser(): Promise<void> {
    await this.demander("Heap.gc");
  }

  // A snapshot is taken after a full collection: what it holds is alive.
  async releve(): Promise<Tas> {
    const r = await this.demander("Heap.snapshot");
    const donnees = JSON.parse(String(r.snapshotData)) as { nodes: number[]; nodeClassNames: string[] };
    // Four numbers per object: its id, its size, its kind's index, flags.
    const parGenre = new Map<string, { n: number; octets: number }>();
    let octets = 0;
    for (let i = 0; i < donnees.nodes.length; i += 4) {
      const taille = donnees.nodes[i + 1]!;
      const genre = donnees.nodeClassNames[donnees.nodes[i + 2]!] ?? "?";
      const g = parGenre.get(genre) ?? { n: 0, octets: 0 };
      g.n += 1;
      g.octets += taille;
      parGenre.set(genre, g);
      octets += taille;
    }
    return { octets, objets: donnees.nodes.length / 4, parGenre };
  }

  fermer(): void {
    this.ws.close();
  }
}

// The kinds that grew most from one reading to the next, as "Kind +n (+k kB)".
export function croissance(avant: Tas, apres: Tas, combien = 8): string[] {
  return [...apres.parGenre]
    .map(([genre, g]) => {
      const a = avant.parGenre.get(genre) ?? { n: 0, octets: 0 };
      return { genre, n: g.n - a.n, octets: g.octets - a.octets };
    })
    .filter((d) => d.octets > 0)
    .sort((x, y) => y.octets - x.octets)
    .slice(0, combien)
    .map((d) => `${d.genre} ${d.n >= 0 ? "+" : ""}${d.n} (+${(d.octets / 1024).toFixed(0)} kB)`);
}
