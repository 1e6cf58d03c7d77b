import { format, isValid, parseISO } from "date-fns";
import { fr } from "date-fns/locale";
import { estDateIso } from "./dateIso";
import type { DateIso } from "./dateIso";
import { maintenant } from "./horloge";

// parseISO reads a date without time as that local day; `new Date(texte)`
// would read it as UTC midnight, the previous day west of Greenwich.
// A stored text that does not begin with a real day ("16/12/2026", "hier",
// "2025-02-29", "") is given back as it is: date-fns would throw
// "Invalid time value" and take the whole screen or document with it.
function formaterIso(date: string, motif: string): string {
  if (typeof date !== "string") return String(date);
  if (!estDateIso(date.slice(0, 10)) || (date.length > 10 && date[10] !== "T")) return date;
  const jour = parseISO(date);
  return isValid(jour) ? format(jour, motif, { locale: fr }) : date;
}

export function formaterDateCourte(date: string): string {
  return formaterIso(date, "d MMM");
}

export function formaterDateLongue(date: string): string {
  return formaterIso(date, "d MMMM yyyy");
}

export function formaterDateJour(date: string): string {
  return formaterIso(date, "EEE d MMM");
}

// Today's local calendar date.
export function dateDuJour(): DateIso {
  return format(maintenant(), "yyyy-MM-dd") as DateIso;
}
