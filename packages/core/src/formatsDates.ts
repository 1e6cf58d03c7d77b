import { format, parseISO } from "date-fns";
import { fr } from "date-fns/locale";
import type { DateIso } from "./dateIso";
import { maintenant } from "./horloge";

// parseISO reads a date without time as that local day; `new Date(texte)`
// would read it as UTC midnight, the previous day west of Greenwich.
// Text that is not an ISO date throws "Invalid time value".
function formaterIso(date: string, motif: string): string {
  return format(parseISO(date), motif, { locale: fr });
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
