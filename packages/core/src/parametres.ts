export interface ParametresCours {
  presenceMax: number;
  retardCredit: number;
  justifieNeutralise: boolean;
  pasBonus: number;
  bonusNetMax: number;
  bareme: number;
  seuilRisque: number;
}

export const parametresParDefaut: Readonly<ParametresCours> = Object.freeze({
  presenceMax: 5,
  retardCredit: 0.5,
  justifieNeutralise: true,
  pasBonus: 0.25,
  bonusNetMax: 1.5,
  bareme: 20,
  seuilRisque: 0.7,
});

function nombreOuDefaut(valeur: unknown, defaut: number): number {
  return typeof valeur === "number" && Number.isFinite(valeur) ? valeur : defaut;
}

// Reads a course's stored parameters over the defaults; never fails, and
// always returns a fresh object the caller may change.
export function lireParametres(texte: string | null | undefined): ParametresCours {
  const d = parametresParDefaut;
  if (!texte) return { ...d };
  let lu: unknown;
  try {
    lu = JSON.parse(texte);
  } catch {
    return { ...d };
  }
  if (typeof lu !== "object" || lu === null || Array.isArray(lu)) return { ...d };
  const o = lu as Record<string, unknown>;
  return {
    presenceMax: nombreOuDefaut(o["presenceMax"], d.presenceMax),
    retardCredit: nombreOuDefaut(o["retardCredit"], d.retardCredit),
    justifieNeutralise: typeof o["justifieNeutralise"] === "boolean" ? o["justifieNeutralise"] : d.justifieNeutralise,
    pasBonus: nombreOuDefaut(o["pasBonus"], d.pasBonus),
    bonusNetMax: nombreOuDefaut(o["bonusNetMax"], d.bonusNetMax),
    bareme: nombreOuDefaut(o["bareme"], d.bareme),
    seuilRisque: nombreOuDefaut(o["seuilRisque"], d.seuilRisque),
  };
}
