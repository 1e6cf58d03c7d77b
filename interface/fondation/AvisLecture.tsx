import { useRef } from "react";
import type { CSSProperties } from "react";
import { Avis } from "./kit/Avis";
import { useReserveEnHaut } from "./useReserveEnHaut";

export const texteLectureGardee =
  "Le fichier de données ne peut plus être lu : ce qui est affiché date de la dernière lecture réussie.";

// Said over data kept from an earlier read when the latest one failed: the
// screen stays as it was, and must not pass for up to date. Sticky, so that
// it stays in view while the kept data is scrolled.
export function AvisLecture({ erreur, style }: { erreur: string | null; style?: CSSProperties }) {
  const ref = useRef<HTMLDivElement>(null);
  useReserveEnHaut(ref, 1, erreur !== null);
  if (erreur === null) return null;
  // Under the frame's own notice about the file, when there is one.
  return (
    <div ref={ref} style={{ position: "sticky", top: "var(--reserve-fichier, 0px)", zIndex: 5, ...style }}>
      <Avis ton="attn" role="alert">
        {texteLectureGardee} {erreur}
      </Avis>
    </div>
  );
}
