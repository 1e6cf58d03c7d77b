// Test support: course summaries as the store holds them, each field distinct.
import type { ResumeCours } from "@velmor/core/modeles";

export function resumeDeTest(
  id: number,
  matiere: string,
  autres: Partial<Omit<ResumeCours, "cours">> = {},
): ResumeCours {
  return {
    cours: {
      id,
      classeId: 100 + id,
      matiere,
      semestre: `S1 2025-26`,
      volumeHorairePrevu: 30,
      parametresJson: "{}",
      archive: false,
    },
    classeLibelle: `Classe ${id}`,
    etablissementId: 1,
    etablissementNom: "IUT Nord",
    nbInscrits: 20,
    ...autres,
  };
}
