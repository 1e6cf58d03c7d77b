import type { InputHTMLAttributes } from "react";
import { illisible } from "./saisieNombre";

export interface ProprietesEntreeNombre extends Omit<InputHTMLAttributes<HTMLInputElement>, "onChange" | "value" | "type"> {
  value: string;
  onTexte: (texte: string) => void;
}

// A number typed as text (comma or point), marked when it cannot be read.
export function EntreeNombre({ value, onTexte, className = "inp num", ...autres }: ProprietesEntreeNombre) {
  const mauvais = illisible(value);
  return (
    <input
      {...autres}
      type="text"
      inputMode="decimal"
      className={mauvais ? `${className} err` : className}
      aria-invalid={mauvais}
      value={value}
      onChange={(e) => onTexte(e.target.value)}
    />
  );
}
