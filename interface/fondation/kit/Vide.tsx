import type { ReactNode } from "react";

export interface ProprietesVide {
  titre?: ReactNode;
  texte?: ReactNode;
  action?: ReactNode;
}

export function Vide({ titre, texte, action }: ProprietesVide) {
  return (
    <div className="vide">
      <h3>{titre}</h3>
      <p className="note" style={{ maxWidth: 400, margin: "8px auto 20px" }}>
        {texte}
      </p>
      {action}
    </div>
  );
}
