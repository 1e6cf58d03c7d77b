import type { InputHTMLAttributes, ReactNode } from "react";
import { Champ } from "../fondation/kit/Champ";

export interface ProprietesChampTexte extends Omit<InputHTMLAttributes<HTMLInputElement>, "onChange" | "value"> {
  label: string;
  aide?: ReactNode;
  erreur?: ReactNode;
  value: string;
  onTexte: (texte: string) => void;
}

// A labelled text input; the label also names the input, since the kit's
// label is not tied to its control.
export function ChampTexte({
  label,
  aide,
  erreur,
  value,
  onTexte,
  className = "inp",
  ...autres
}: ProprietesChampTexte) {
  return (
    <Champ label={label} aide={aide} erreur={erreur}>
      <input
        {...autres}
        className={className}
        aria-label={label}
        value={value}
        onChange={(e) => onTexte(e.target.value)}
      />
    </Champ>
  );
}
