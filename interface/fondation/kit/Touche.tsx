import type { ReactNode } from "react";

export function Touche({ children }: { children?: ReactNode }) {
  return <span className="kbd">{children}</span>;
}
