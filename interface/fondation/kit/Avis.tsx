import type { HTMLAttributes, ReactNode } from "react";

export interface ProprietesAvis extends Omit<HTMLAttributes<HTMLDivElement>, "className"> {
  ton?: "attn" | "ok";
  action?: ReactNode;
}

export function Avis({ ton, action, children, ...autres }: ProprietesAvis) {
  return (
    <div {...autres} className={ton ? `avis ${ton}` : "avis"}>
      <span className="note" style={{ flex: 1 }}>
        {children}
      </span>
      {action}
    </div>
  );
}
