import type { ReactNode } from "react";

// The column the start-up screens and the fatal page stand in, `haut` below
// the top of the window. That space is padding, not margin: a margin would
// run through the page's body, already the window's height, and make a
// screen that fits scroll by as much.
export function CadreDemarrage({ haut, children }: { haut: string; children: ReactNode }) {
  return (
    <div
      className="app"
      style={{ maxWidth: 560, marginLeft: "auto", marginRight: "auto", paddingTop: `calc(${haut} + var(--s4))` }}
    >
      {children}
    </div>
  );
}
