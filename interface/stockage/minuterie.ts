// The one place where this folder starts repeating timers, so that tests can
// drive the heartbeat and the lock re-check without waiting for them.

export type Arret = () => void;

export interface Minuterie {
  repeter(action: () => void, periodeMs: number): Arret;
}

const minuterieSysteme: Minuterie = {
  repeter(action, periodeMs) {
    const id = setInterval(action, periodeMs);
    return () => clearInterval(id);
  },
};

let courante: Minuterie = minuterieSysteme;

export function minuterie(): Minuterie {
  return courante;
}

// `null` puts the system timers back.
export function remplacerMinuterie(nouvelle: Minuterie | null): void {
  courante = nouvelle ?? minuterieSysteme;
}
