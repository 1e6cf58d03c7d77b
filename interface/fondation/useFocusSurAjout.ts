import { useEffect, useRef } from "react";

// After an "add a row" button, the focus goes to the new row's first field
// (the last row's, handed `champ`) once the row is there. `lignes` is the
// number of rows.
export function useFocusSurAjout(lignes: number) {
  const demande = useRef(false);
  const champ = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (!demande.current) return;
    demande.current = false;
    champ.current?.focus();
  }, [lignes]);
  return {
    champ,
    demander: () => {
      demande.current = true;
    },
  };
}
