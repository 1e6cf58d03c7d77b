import type { CSSProperties, MouseEventHandler, ReactNode } from "react";

export interface ProprietesCoche {
  coche?: boolean;
  onClick?: MouseEventHandler<HTMLButtonElement>;
  children?: ReactNode;
  style?: CSSProperties;
}

export function Coche({ coche = false, onClick, children, style }: ProprietesCoche) {
  return (
    <button type="button" className="coche" role="checkbox" aria-checked={coche} onClick={onClick} style={style}>
      <span className="case">{coche ? "\u2713" : null}</span>
      {children}
    </button>
  );
}
