import type { ReactNode } from "react";

export interface ProprietesChamp {
  label?: ReactNode;
  aide?: ReactNode;
  erreur?: ReactNode;
  children?: ReactNode;
}

// The label is plain text: screens name their controls with aria-label.
export function Champ({ label, aide, erreur, children }: ProprietesChamp) {
  const avecErreur = erreur !== undefined && erreur !== null && erreur !== false;
  const avecAide = aide !== undefined && aide !== null && aide !== false;
  return (
    <div className="champ">
      <div className="lab">{label}</div>
      {children}
      {(avecErreur || avecAide) && <p className={avecErreur ? "aide err" : "aide"}>{avecErreur ? erreur : aide}</p>}
    </div>
  );
}
