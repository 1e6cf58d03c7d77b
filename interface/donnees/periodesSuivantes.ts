// The school year and the semester that follow a label, for the copies made
// at the start of a new year or semester.

const motifAnnee = /^(\d{4})\s*-\s*(\d{4})$/;
const motifSemestre = /^(S[12])\s+(\d{4})-(\d{2})$/;

const suite = (texte: string) => (texte === "" ? "" : `${texte} (suite)`);

export function anneeScolaireSuivante(texte: string): string {
  const m = motifAnnee.exec(texte);
  if (!m) return suite(texte);
  return `${Number(m[1]) + 1}-${Number(m[2]) + 1}`;
}

export function semestreSuivant(texte: string): string {
  const m = motifSemestre.exec(texte);
  if (!m) return suite(texte);
  const [, semestre, annee, fin] = m as unknown as [string, string, string, string];
  if (semestre === "S1") return `S2 ${annee}-${fin}`;
  // The second year is written on two digits: 2098-99 is followed by 2099-00.
  const finSuivante = String((Number(fin) + 1) % 100).padStart(2, "0");
  return `S1 ${Number(annee) + 1}-${finSuivante}`;
}
