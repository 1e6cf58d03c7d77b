import type { MouseEventHandler, ReactNode } from "react";

export interface ProprietesPastille {
  actif?: boolean;
  onClick?: MouseEventHandler<HTMLButtonElement>;
  children?: ReactNode;
}

export function Pastille({ actif = false, onClick, children }: ProprietesPastille) {
  return (
    <button type="button" className="past" aria-pressed={actif} onClick={onClick}>
      {children}
    </button>
  );
}
