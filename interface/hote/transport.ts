// How a call reaches the host. In the window it is the bridge that the host
// places in the page; in the interface's tests it is the test driver. Nothing
// else in the interface knows which.

export type ArgumentsCommande = Record<string, unknown>;

export interface OptionsEnvoi {
  headers: Record<string, string>;
}

export interface Transport {
  // Resolves with the reply (JSON value, or bytes for the byte commands);
  // rejects with the host's failure text, always a string.
  envoyer(commande: string, args: ArgumentsCommande | Uint8Array, options?: OptionsEnvoi): Promise<unknown>;
  // Registers a page function that the host may call back; gives its id.
  enregistrerRappel(fonction: (evenement: unknown) => void): number;
  retirerRappel(id: number): void;
  readonly libelleFenetre: string;
  // The running program's instance token, when the host keeps one.
  readonly jetonInstance?: string;
}

declare global {
  interface Window {
    __VELMOR_PONT__?: Transport;
  }
}

let transportChoisi: Transport | null = null;

// For the tests: the driver's transport replaces the window's bridge.
export function definirTransport(transport: Transport | null): void {
  transportChoisi = transport;
}

export function transportCourant(): Transport {
  if (transportChoisi) return transportChoisi;
  const pont = typeof window !== "undefined" ? window.__VELMOR_PONT__ : undefined;
  if (!pont) throw "Velmor host bridge is not available";
  return pont;
}
