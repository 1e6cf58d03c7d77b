import { Avis } from "../fondation/kit/Avis";
import type { Refus } from "./ouvrirFichierExistant";

// The file a start-up screen refused, and why.
export function AvisRefus({ refus }: { refus: Refus }) {
  return (
    <Avis ton="attn" role="alert" style={{ marginBottom: 16 }}>
      {refus.chemin !== null && (
        <>
          <span className="num" style={{ fontSize: 12.5 }}>
            {refus.chemin}
          </span>
          {" — "}
        </>
      )}
      {refus.raison}
    </Avis>
  );
}
