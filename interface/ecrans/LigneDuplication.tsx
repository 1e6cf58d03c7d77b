import type { ReactNode } from "react";
import { Bouton } from "../fondation/kit/Bouton";

export interface ProprietesLigneDuplication {
  titre: ReactNode;
  detail: ReactNode;
  occupe: boolean;
  onDupliquer: () => void;
}

// One record offered as the source of a copy, in the side panels of the forms.
export function LigneDuplication({ titre, detail, occupe, onDupliquer }: ProprietesLigneDuplication) {
  return (
    <div className="coche" style={{ borderRadius: 6 }}>
      <div style={{ flex: 1 }}>
        <div style={{ fontWeight: 600, fontSize: 14 }}>{titre}</div>
        <div className="fin">{detail}</div>
      </div>
      <Bouton taille="xs" disabled={occupe} onClick={onDupliquer}>
        Dupliquer
      </Bouton>
    </div>
  );
}
