import { useEffect, useRef } from "react";
import type { HTMLAttributes, ReactNode } from "react";

export interface ProprietesAvis extends Omit<HTMLAttributes<HTMLDivElement>, "className"> {
  ton?: "attn" | "ok";
  action?: ReactNode;
}

export function Avis({ ton, action, children, ...autres }: ProprietesAvis) {
  // A failure shown below the fold reads as a success: the notice comes into
  // view when it appears and when its text changes, and no further.
  const boite = useRef<HTMLDivElement>(null);
  const vu = useRef<string | null>(null);
  useEffect(() => {
    const element = boite.current;
    if (ton !== "attn" || !element || element.textContent === vu.current) return;
    vu.current = element.textContent;
    element.scrollIntoView?.({ block: "nearest" });
  });
  return (
    <div {...autres} ref={boite} className={ton ? `avis ${ton}` : "avis"}>
      <div className="note" style={{ flex: 1 }}>
        {children}
      </div>
      {action}
    </div>
  );
}
