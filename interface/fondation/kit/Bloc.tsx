import type { CSSProperties, ReactNode } from "react";

export interface ProprietesBloc {
  titre?: ReactNode;
  action?: ReactNode;
  plat?: boolean;
  children?: ReactNode;
  style?: CSSProperties;
}

export function Bloc({ titre, action, plat = false, children, style }: ProprietesBloc) {
  const avecEntete = titre !== undefined || action !== undefined;
  return (
    <section className={plat ? "bloc plat" : "bloc"} style={style}>
      {avecEntete && (
        <header>
          <div className="lab">{titre}</div>
          {action}
        </header>
      )}
      <div className="corps">{children}</div>
    </section>
  );
}
