// A session record for tests, planned like most: 08:00–10:00, "CM", nothing
// written yet. Only what a test names differs.
import type { Seance } from "./modeles";

export function seanceFictive(id: string, valeurs: Partial<Seance> = {}): Seance {
  return {
    id,
    coursId: 9,
    date: "2025-10-06",
    heureDebut: "08:00",
    heureFin: "10:00",
    chapitreId: null,
    methode: "CM",
    contenu: "",
    objectifs: "",
    supports: "",
    travailDonne: "",
    echeance: null,
    observations: "",
    statut: "complete",
    origine: "desktop",
    ...valeurs,
  };
}
