import type { ContenuSauvegarde } from "../donnees/BaseDonnees";
import { Bouton } from "../fondation/kit/Bouton";
import type { Sauvegarde } from "../fondation/ServiceMaintenance";
import { formaterTaille } from "../stockage/taille";
import { estCopieVide, formaterModification, texteContenu } from "./textesReglages";

export interface ProprietesTableauCopies {
  copies: readonly Sauvegarde[];
  contenus: ReadonlyMap<string, ContenuSauvegarde | null>;
  armee: string | null;
  onArmer: (nom: string | null) => void;
  onRestaurer: (copie: Sauvegarde) => void;
}

function CelluleContenu({ publie, contenu }: { publie: boolean; contenu: ContenuSauvegarde | null | undefined }) {
  if (!publie) return <td className="fin">…</td>;
  if (!contenu) {
    return (
      <td className="fin" style={{ color: "var(--rouge)" }}>
        illisible
      </td>
    );
  }
  if (estCopieVide(contenu)) {
    return (
      <td className="lab" style={{ color: "var(--rouge)" }}>
        Vide
      </td>
    );
  }
  return <td className="fin">{texteContenu(contenu)}</td>;
}

// Two clicks restore: the first arms the row, losing the focus disarms it.
export function TableauCopies({ copies, contenus, armee, onArmer, onRestaurer }: ProprietesTableauCopies) {
  return (
    <div className="copies">
      <table>
        <thead>
          <tr>
            <th>Fichier</th>
            <th>Contenu</th>
            <th className="n">Taille</th>
            <th className="n">Date</th>
            <th style={{ width: 110 }} />
          </tr>
        </thead>
        <tbody>
          {copies.map((copie) => {
            const contenu = contenus.get(copie.nom);
            const estArmee = armee === copie.nom;
            return (
              <tr key={copie.nom}>
                <td className="num" style={{ fontSize: 12.5 }}>
                  {copie.nom}
                </td>
                <CelluleContenu publie={contenus.has(copie.nom)} contenu={contenu} />
                <td className="n">{formaterTaille(copie.taille)}</td>
                <td className="n fin">{formaterModification(copie.modifie)}</td>
                <td>
                  <Bouton
                    variante="fant"
                    taille="xs"
                    style={estArmee ? { color: "var(--rouge)" } : undefined}
                    onBlur={() => {
                      if (estArmee) onArmer(null);
                    }}
                    onClick={() => {
                      if (!estArmee) {
                        onArmer(copie.nom);
                        return;
                      }
                      onArmer(null);
                      onRestaurer(copie);
                    }}
                  >
                    {estArmee
                      ? estCopieVide(contenu)
                        ? "Restaurer une copie VIDE ?"
                        : "Écraser l'état actuel ?"
                      : "Restaurer"}
                  </Bouton>
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </div>
  );
}
