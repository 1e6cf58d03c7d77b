import type { ContenuSauvegarde } from "../donnees/BaseDonnees";
import { Avis } from "../fondation/kit/Avis";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { Champ } from "../fondation/kit/Champ";
import { Pastille } from "../fondation/kit/Pastille";
import type { Sauvegarde } from "../fondation/ServiceMaintenance";
import { sauvegardesConservees } from "../stockage/sauvegardes";
import type { DossierCopies } from "../stockage/sauvegardes";
import { frequencesSauvegarde, texteAucuneCopie } from "./frequencesSauvegarde";
import type { FrequenceSauvegarde } from "./frequencesSauvegarde";
import { TableauCopies } from "./TableauCopies";
import { texteDossierNonEcrivable } from "./textesReglages";

export interface ProprietesPanneauCopies {
  // False until the copies have been read once: no claim about them before.
  lu: boolean;
  copies: readonly Sauvegarde[];
  contenus: ReadonlyMap<string, ContenuSauvegarde | null>;
  dossierCopies: DossierCopies | null;
  frequence: FrequenceSauvegarde;
  occupe: boolean;
  erreur: string | null;
  message: string | null;
  armee: string | null;
  onCopier: () => void;
  onFrequence: (frequence: FrequenceSauvegarde) => void;
  onArmer: (nom: string | null) => void;
  onRestaurer: (copie: Sauvegarde) => void;
}

export function PanneauCopies(p: ProprietesPanneauCopies) {
  return (
    <Bloc
      titre="Copies de sécurité"
      action={
        <Bouton variante="sec" taille="xs" disabled={p.occupe} onClick={p.onCopier}>
          {p.occupe ? "Copie…" : "Copier maintenant"}
        </Bouton>
      }
    >
      <Champ label="Copie automatique">
        <div className="pastilles">
          {frequencesSauvegarde.map((f) => (
            <Pastille key={f.id} actif={p.frequence === f.id} onClick={() => p.onFrequence(f.id)}>
              {f.lib}
            </Pastille>
          ))}
        </div>
      </Champ>
      {p.dossierCopies && !p.dossierCopies.ecrivable && (
        <Avis ton="attn" style={{ marginTop: 14 }}>
          {texteDossierNonEcrivable(p.dossierCopies.dossier, p.frequence)}
        </Avis>
      )}
      {!p.lu ? null : p.copies.length === 0 ? (
        p.dossierCopies?.ecrivable !== false && (
          <p className="note" style={{ margin: "14px 0 0" }}>
            {texteAucuneCopie(p.frequence)}
          </p>
        )
      ) : (
        <div style={{ marginTop: 14 }}>
          <TableauCopies
            copies={p.copies}
            contenus={p.contenus}
            armee={p.armee}
            onArmer={p.onArmer}
            onRestaurer={p.onRestaurer}
          />
        </div>
      )}
      <p className="fin" style={{ margin: "12px 0 0" }}>
        Rotation sur les {sauvegardesConservees} dernières copies, dans le dossier « sauvegardes » à côté de velmor.db.
        Restaurer crée d'abord une copie de l'état actuel : rien n'est perdu.
      </p>
      {p.erreur !== null && (
        <Avis ton="attn" style={{ marginTop: 10 }}>
          Échec : {p.erreur}
        </Avis>
      )}
      {p.message !== null && (
        <Avis ton="ok" style={{ marginTop: 10 }}>
          {p.message}
        </Avis>
      )}
    </Bloc>
  );
}
