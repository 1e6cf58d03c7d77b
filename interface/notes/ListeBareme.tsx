import { nombreFrancais } from "@velmor/core/formats";

export const baremesProposes = [20, 100, 10] as const;

export interface ProprietesListeBareme {
  nom: string;
  valeur: number;
  onChange: (bareme: number) => void;
}

// "/20", "/100", "/10"; a stored scale the list does not offer is shown too,
// so that nothing changes until the teacher picks another.
export function ListeBareme({ nom, valeur, onChange }: ProprietesListeBareme) {
  const baremes: number[] = [...baremesProposes];
  if (!baremes.includes(valeur)) baremes.push(valeur);
  return (
    <select className="inp num" aria-label={nom} value={valeur} onChange={(e) => onChange(Number(e.target.value))}>
      {baremes.map((bareme) => (
        <option key={bareme} value={bareme}>
          /{nombreFrancais(bareme)}
        </option>
      ))}
    </select>
  );
}
