import type { CSSProperties } from "react";
import { Avis } from "./kit/Avis";

export const texteLectureGardee =
  "Le fichier de données ne peut plus être lu : ce qui est affiché date de la dernière lecture réussie.";

// Said over data kept from an earlier read when the latest one failed: the
// screen stays as it was, and must not pass for up to date. Sticky, so that
// it stays in view while the kept data is scrolled.
export function AvisLecture({ erreur, style }: { erreur: string | null; style?: CSSProperties }) {
  if (erreur === null) return null;
  return (
    <Avis ton="attn" role="alert" style={{ position: "sticky", top: 0, zIndex: 5, ...style }}>
      {texteLectureGardee} {erreur}
    </Avis>
  );
}
