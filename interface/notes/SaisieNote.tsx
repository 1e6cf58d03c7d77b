import { useLayoutEffect, useRef, useState } from "react";
import type { KeyboardEvent } from "react";
import { nombreFrancais } from "@velmor/core/formats";
import { lireSaisieDecimale, texteNote } from "@velmor/core/notationDecimale";

export interface ProprietesSaisieNote {
  valeur: number | null;
  bareme: number;
  onCommit: (valeur: number | null) => void;
  // `refusee`: the text just committed was refused and stays in the field.
  onDeplacer?: (sens: 1 | -1, refusee: boolean) => void;
  onFocus?: () => void;
  inscrire?: (champ: HTMLInputElement | null) => void;
  grande?: boolean;
  // The accessible name: the labels around the field are not tied to it.
  libelle?: string;
  // The last write of this field failed: what was typed, and why.
  echec?: { valeur: number | null; cause: string } | undefined;
  lectureSeule?: boolean;
}

export const texteNonEnregistree = (cause: string) => `Non enregistrée : ${cause}`;

export function SaisieNote({
  valeur,
  bareme,
  onCommit,
  onDeplacer,
  onFocus,
  inscrire,
  grande = false,
  libelle,
  echec,
  lectureSeule = false,
}: ProprietesSaisieNote) {
  // A field drawn again over a failed write shows what was typed, not the
  // stored mark: the stored one would look saved.
  const [texte, setTexte] = useState(() => texteNote(echec ? echec.valeur : valeur));
  const [invalide, setInvalide] = useState(false);
  // Text typed since the field last committed. A reload that brings another
  // stored value shows it, unless the teacher is typing: the reload of an
  // earlier save, slow on a loaded machine, must not overwrite a new text.
  const [enSaisie, setEnSaisie] = useState(false);
  const [valeurVue, setValeurVue] = useState(valeur);
  if (!Object.is(valeurVue, valeur)) {
    setValeurVue(valeur);
    if (!enSaisie && !echec) {
      setTexte(texteNote(valeur));
      setInvalide(false);
    }
  }
  // Keys and blur read the text of the moment, not of the last render.
  const courant = useRef(texte);
  useLayoutEffect(() => {
    courant.current = texte;
  }, [texte]);

  // False when the text is refused.
  const valider = (): boolean => {
    const lu = lireSaisieDecimale(courant.current);
    if (lu.vide) {
      setEnSaisie(false);
      setInvalide(false);
      if (valeur !== null || echec) onCommit(null);
      return true;
    }
    const n = lu.valeur;
    if (n === null || n < 0 || n > bareme) {
      setInvalide(true);
      return false;
    }
    setEnSaisie(false);
    setInvalide(false);
    courant.current = texteNote(n);
    setTexte(courant.current);
    // After a failure the same text is written again: that is the retry.
    if (n !== valeur || echec) onCommit(n);
    return true;
  };

  // The move takes the focus away at once: that blur would commit the text
  // just committed a second time.
  const deplacementEnCours = useRef(false);
  const validerPuisDeplacer = (sens: 1 | -1) => {
    const refusee = !valider();
    deplacementEnCours.current = true;
    try {
      onDeplacer?.(sens, refusee);
    } finally {
      deplacementEnCours.current = false;
    }
  };

  const surTouche = (e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key === "Enter") {
      validerPuisDeplacer(1);
    } else if (e.key === "ArrowDown") {
      e.preventDefault();
      validerPuisDeplacer(1);
    } else if (e.key === "ArrowUp") {
      e.preventDefault();
      validerPuisDeplacer(-1);
    }
  };

  // The mouse-up of the click that brings the focus in would drop the
  // selection made on focus; a click in a field already focused places the
  // caret as usual.
  const selectionAuRelachement = useRef(false);

  // The small field's look is the stylesheet's: a grid draws hundreds, and
  // a field with a style of its own shares no style with its neighbours.
  const classe = `inp num${grande ? "" : " petite"}${invalide || echec ? " err" : ""}`;

  return (
    <input
      ref={inscrire}
      type="text"
      inputMode="decimal"
      className={classe}
      aria-invalid={invalide || echec !== undefined}
      aria-label={libelle}
      title={
        invalide
          ? `Hors barème (0 à ${nombreFrancais(bareme)}) — non enregistrée`
          : echec
            ? texteNonEnregistree(echec.cause)
            : undefined
      }
      style={grande ? { fontSize: 22, padding: "12px 14px" } : undefined}
      value={texte}
      readOnly={lectureSeule}
      onChange={(e) => {
        setEnSaisie(true);
        courant.current = e.target.value;
        setTexte(e.target.value);
      }}
      onFocus={(e) => {
        e.target.select();
        onFocus?.();
      }}
      onMouseDown={(e) => {
        selectionAuRelachement.current = e.button === 0 && document.activeElement !== e.currentTarget;
      }}
      onMouseUp={(e) => {
        if (!selectionAuRelachement.current) return;
        selectionAuRelachement.current = false;
        const champ = e.currentTarget;
        const { selectionStart: debut, selectionEnd: fin } = champ;
        // A drag that chose part of the text keeps that part.
        const partielle = debut !== fin && (fin ?? 0) - (debut ?? 0) < champ.value.length;
        if (document.activeElement !== champ || partielle) return;
        e.preventDefault();
        champ.select();
      }}
      onBlur={() => {
        selectionAuRelachement.current = false;
        if (!deplacementEnCours.current) valider();
      }}
      onKeyDown={surTouche}
    />
  );
}
