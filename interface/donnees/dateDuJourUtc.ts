import { maintenant } from "@velmor/core/horloge";

// Today's calendar date in UTC, "AAAA-MM-JJ". Not the local date: enrolments,
// the import log and the next planned session are dated in UTC.
export function dateDuJourUtc(): string {
  return maintenant().toISOString().slice(0, 10);
}
