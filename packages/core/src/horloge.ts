// The single place where core code reads the clock; tests swap the source.

type SourceHeure = () => Date;

const sourceSysteme: SourceHeure = () => new Date();
let source: SourceHeure = sourceSysteme;

export function maintenant(): Date {
  return source();
}

// `null` puts the system clock back.
export function remplacerHorloge(nouvelle: SourceHeure | null): void {
  source = nouvelle ?? sourceSysteme;
}
