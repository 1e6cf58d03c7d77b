import type { InputHTMLAttributes } from "react";
import { saisieEnFrancais, saisieIllisible } from "@velmor/core/notationDecimale";

// Said beside a number field whose text is not a number.
export const texteNombreIllisible = "Nombre attendu, par exemple 4,5.";

export interface ProprietesEntreeNombre extends Omit<
  InputHTMLAttributes<HTMLInputElement>,
  "onChange" | "value" | "type"
> {
  value: string;
  onTexte: (texte: string) => void;
}

// A number typed as text, with a comma or a point: WebKitGTK's number inputs
// read "4,5" as empty. Marked when the text cannot be read; on leaving, a
// number typed with a point shows with the comma the teacher reads.
export function EntreeNombre({ value, onTexte, onBlur, className = "inp num", ...autres }: ProprietesEntreeNombre) {
  const mauvais = saisieIllisible(value);
  return (
    <input
      {...autres}
      type="text"
      inputMode="decimal"
      className={mauvais ? `${className} err` : className}
      aria-invalid={mauvais}
      value={value}
      onChange={(e) => onTexte(e.target.value)}
      onBlur={(e) => {
        const francais = saisieEnFrancais(value);
        if (francais !== value) onTexte(francais);
        onBlur?.(e);
      }}
    />
  );
}
