// What the program says when its data file changed under it: replaced by
// another copy (a synchronisation service), moved or deleted, or on a device
// that is gone. A write refused for it says so before the program knows how;
// the notice says how, once the host has told.

// After a refused write whose check got no answer (every connection busy),
// how it changed is not known: "unverified".
export type CauseChangement = "replaced" | "deleted" | "unreachable" | "unverified";

export const phraseEcritureRefusee =
  "Le fichier de données a été déplacé, remplacé ou supprimé, ou son disque retiré, pendant que Velmor l'avait ouvert : la modification n'a pas été enregistrée.";

export const phrasesChangement: Readonly<Record<CauseChangement, string>> = {
  replaced:
    "Le fichier de données a été remplacé par un autre pendant que Velmor l'avait ouvert (par un service de synchronisation, par exemple). Velmor n'y a plus rien écrit : le fichier qui l'a remplacé est intact.",
  deleted:
    "Le fichier de données a été déplacé ou supprimé pendant que Velmor l'avait ouvert. Velmor n'y écrit plus rien.",
  unreachable: "Le disque ou la clé qui porte le fichier de données n'est plus accessible. Velmor n'y écrit plus rien.",
  unverified:
    "Velmor n'a pas pu vérifier que le fichier de données est toujours celui qu'il a ouvert : la vérification n'a pas abouti à temps. Par prudence, Velmor n'y écrit plus rien.",
};
