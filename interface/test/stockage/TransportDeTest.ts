// Test support: a transport in front of the test driver's, which makes one
// chosen call fail as the host would (a plain text, nothing done) or holds
// calls of one command until released. Everything else reaches the real
// services unchanged.

import { definirTransport, transportCourant } from "../../hote/transport";
import type { ArgumentsCommande, OptionsEnvoi, Transport } from "../../hote/transport";

export const textePanne = "panne simulée";

export class TransportDeTest implements Transport {
  readonly commandes: string[] = [];
  private panne: number | null = null;
  private retenue: string | null = null;
  private refusee: string | null = null;
  private texteRefus = textePanne;
  private readonly retenus: (() => void)[] = [];
  private readonly enCours = new Set<Promise<unknown>>();

  private constructor(private readonly reel: Transport) {}

  // Installs itself in front of the current transport; `retirer` puts the
  // real one back.
  static installer(): TransportDeTest {
    const t = new TransportDeTest(transportCourant());
    definirTransport(t);
    return t;
  }

  retirer(): void {
    definirTransport(this.reel);
  }

  get libelleFenetre(): string {
    return this.reel.libelleFenetre;
  }

  get jetonInstance(): string | undefined {
    return this.reel.jetonInstance;
  }

  // The call of rank `rang` (from 0, counted from now) fails.
  echouerAu(rang: number): void {
    this.panne = this.commandes.length + rang;
  }

  // Every call of `commande` fails with `texte` until `refuser(null)`.
  refuser(commande: string | null, texte = textePanne): void {
    this.refusee = commande;
    this.texteRefus = texte;
  }

  retenir(commande: string): void {
    this.retenue = commande;
  }

  // Lets the held calls go, and gives when every call sent so far is answered.
  async relacher(): Promise<void> {
    this.retenue = null;
    for (const suite of this.retenus.splice(0)) suite();
    await Promise.allSettled([...this.enCours]);
  }

  // Lets the held calls go, and gives once every call is answered and none
  // was sent in their wake (a heartbeat writes only after it has read).
  async calme(): Promise<void> {
    do {
      await this.relacher();
      // A macrotask: whatever the answers lead to has been sent by then.
      await new Promise((suite) => setTimeout(suite, 0));
    } while (this.enCours.size > 0 || this.retenus.length > 0);
  }

  nombreRetenus(): number {
    return this.retenus.length;
  }

  envoyer(commande: string, args: ArgumentsCommande | Uint8Array, options?: OptionsEnvoi): Promise<unknown> {
    const rang = this.commandes.push(commande) - 1;
    if (rang === this.panne) return Promise.reject(textePanne);
    if (commande === this.refusee) return Promise.reject(this.texteRefus);
    const appel =
      commande === this.retenue
        ? new Promise<void>((suite) => this.retenus.push(suite)).then(() => this.reel.envoyer(commande, args, options))
        : this.reel.envoyer(commande, args, options);
    this.enCours.add(appel);
    void appel.then(
      () => this.enCours.delete(appel),
      () => this.enCours.delete(appel),
    );
    return appel;
  }

  enregistrerRappel(fonction: (evenement: unknown) => void): number {
    return this.reel.enregistrerRappel(fonction);
  }

  retirerRappel(id: number): void {
    this.reel.retirerRappel(id);
  }
}
