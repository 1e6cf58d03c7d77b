// Session lengths. Durations are counted in whole minutes so that sums of
// hours stay exact; hours are only divided out at the end.

import { nombreFrancais } from "./formats";

const nombreDecimal = /^[+-]?(?:\d+(?:\.\d*)?|\.\d+)$/;

function lirePiece(piece: string | undefined): number {
  const texte = (piece ?? "").trim();
  if (texte === "") return 0;
  // Number() alone would take "0x08", "1e1" or "Infinity".
  return nombreDecimal.test(texte) ? Number(texte) : Number.NaN;
}

function enMinutes(heure: string): number {
  const [heures, minutes] = heure.split(":");
  return lirePiece(heures) * 60 + lirePiece(minutes);
}

// Whole minutes from `debut` to `fin`; 0 when the end is not after the start
// or a piece is not a number.
export function dureeEnMinutes(debut: string, fin: string): number {
  const difference = Math.round(enMinutes(fin) - enMinutes(debut));
  return difference > 0 ? difference : 0;
}

export function dureeEnHeures(debut: string, fin: string): number {
  return dureeEnMinutes(debut, fin) / 60;
}

// Two decimals, before hours are compared or written as plain numbers.
export function arrondirHeures(heures: number): number {
  const arrondi = Math.round(heures * 100) / 100;
  return arrondi === 0 ? 0 : arrondi;
}

export function totalHeures(seances: ReadonlyArray<{ heureDebut: string; heureFin: string }>): number {
  let minutes = 0;
  for (const seance of seances) minutes += dureeEnMinutes(seance.heureDebut, seance.heureFin);
  return arrondirHeures(minutes / 60);
}

// "3 h", "1 h 30", "2 h 05". Below zero the sign goes before the whole text;
// a value that is not a number shows as "—".
export function formaterHeures(heures: number): string {
  if (!Number.isFinite(heures)) return "\u2014";
  const minutesSignees = Math.round(heures * 60);
  if (minutesSignees < 0) return "-" + formaterHeures(-minutesSignees / 60);
  const h = Math.floor(minutesSignees / 60);
  const r = minutesSignees - 60 * h;
  return r === 0 ? `${h} h` : `${h} h ${String(r).padStart(2, "0")}`;
}

// Hours and volumes as a number of hours, rounded to hundredths: "30",
// "62,5", never "22,499999999999996". Without " h": callers place the unit.
export function heuresDecimales(heures: number): string {
  return nombreFrancais(arrondirHeures(heures));
}
