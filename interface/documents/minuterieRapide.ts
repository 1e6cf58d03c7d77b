// Inside the PDF worker only: a zero-delay timer without the 4 ms clamp of
// nested timers. The PDF library's stream shim paces every chunk of the
// file (the fonts' subsets above all) on setTimeout(0), and it keeps the
// setTimeout it finds when it loads, so this module is imported first.

type Rappel = (...args: unknown[]) => void;

const portee = self as unknown as {
  setTimeout: (rappel: Rappel, delai?: number, ...args: unknown[]) => number;
  clearTimeout: (id?: number) => void;
};
const natif = portee.setTimeout.bind(self);
const natifAnnuler = portee.clearTimeout.bind(self);
const canal = new MessageChannel();
const enAttente = new Map<number, () => void>();
let dernier = 0;

canal.port1.onmessage = ({ data }: MessageEvent<number>) => {
  const rappel = enAttente.get(data);
  enAttente.delete(data);
  rappel?.();
};

// Negative ids, so they never meet the ids of real timers.
portee.setTimeout = (rappel, delai, ...args) => {
  if (delai !== undefined && delai > 0) return natif(rappel, delai, ...args);
  const id = --dernier;
  enAttente.set(id, () => rappel(...args));
  canal.port2.postMessage(id);
  return id;
};
portee.clearTimeout = (id) => {
  if (typeof id === "number" && id < 0) enAttente.delete(id);
  else natifAnnuler(id);
};
