import { Component } from "react";
import type { ErrorInfo, ReactNode } from "react";
import { useLocation, useParams } from "react-router-dom";
import { Avis } from "./kit/Avis";
import { messageErreur } from "./useAction";

interface EtatFrontiere {
  echec: unknown;
  enEchec: boolean;
}

// One screen that fails to draw (a bad row, say) shows a short notice in the
// content area; the header and the rail stay usable.
class Frontiere extends Component<{ children?: ReactNode }, EtatFrontiere> {
  override state: EtatFrontiere = { echec: null, enEchec: false };

  static getDerivedStateFromError(echec: unknown): EtatFrontiere {
    return { echec, enEchec: true };
  }

  override componentDidCatch(_echec: unknown, _info: ErrorInfo): void {
    // Nothing to record: the program keeps no log.
  }

  override render() {
    if (!this.state.enEchec) return this.props.children;
    return (
      <Avis ton="attn" role="alert">
        Cet écran n'a pas pu s'afficher : {messageErreur(this.state.echec)}
      </Avis>
    );
  }
}

// Keyed by the screen's own path, so that going to another screen draws it
// afresh, while moving inside one screen (the course workspace's tabs, the
// part matched by "*") keeps it and its loaded data.
export function FrontiereErreur({ children }: { children?: ReactNode }) {
  const { pathname } = useLocation();
  const reste = useParams()["*"] ?? "";
  const cle = reste && pathname.endsWith(reste) ? pathname.slice(0, pathname.length - reste.length) : pathname;
  return <Frontiere key={cle}>{children}</Frontiere>;
}
