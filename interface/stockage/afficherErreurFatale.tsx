import { messageErreur } from "../fondation/useAction";
import { afficher } from "./racine";

// No action on purpose: the teacher closes the window.
export function PageErreurFatale({ message }: { message: string }) {
  return (
    <div className="app" style={{ maxWidth: 560, marginLeft: "auto", marginRight: "auto", marginTop: "10vh" }}>
      <h1>Impossible d'ouvrir velmor.db</h1>
      <p className="note">{message}</p>
    </div>
  );
}

export function afficherErreurFatale(erreur: unknown): void {
  afficher(<PageErreurFatale message={messageErreur(erreur)} />);
}
