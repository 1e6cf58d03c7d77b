// This running instance's token. Session storage keeps it across a reload of
// the page (the lock stays ours) but not across a restart; the host keeps the
// first one for its whole run, so it also survives a crash of the page's
// process, which may take session storage with it.

import { nouvelUuid } from "@velmor/core/uuid";
import { hostInstanceToken } from "../hote/hote";

export const cleJetonInstance = "velmor-jeton-instance";

const formeUuid = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

// Where session storage is missing or refused (tests outside a page), the
// token lives as long as the module.
let jetonMemoire: string | null = null;

function lireStockage(): string | null {
  try {
    return typeof sessionStorage === "undefined" ? null : sessionStorage.getItem(cleJetonInstance);
  } catch {
    return null;
  }
}

function ecrireStockage(jeton: string): void {
  try {
    if (typeof sessionStorage !== "undefined") sessionStorage.setItem(cleJetonInstance, jeton);
  } catch {
    // Kept in memory only.
  }
}

export function jetonInstance(): string {
  const lu = lireStockage();
  if (lu !== null && formeUuid.test(lu)) return lu;
  const hote = hostInstanceToken();
  jetonMemoire ??= hote !== null && formeUuid.test(hote) ? hote : nouvelUuid();
  ecrireStockage(jetonMemoire);
  return jetonMemoire;
}
