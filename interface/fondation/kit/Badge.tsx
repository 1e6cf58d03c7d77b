import type { ReactNode } from "react";

export interface ProprietesBadge {
  ton: "rouge" | "vert" | "gris" | "bleu";
  children?: ReactNode;
}

export function Badge({ ton, children }: ProprietesBadge) {
  return <span className={`badge ${ton}`}>{children}</span>;
}
