import { useState } from "react";
import { analyserListe, bilanListe, lignesRetenues } from "@velmor/core/listeCollee";
import type { LigneListe, OrdreNoms } from "@velmor/core/listeCollee";
import { Avis } from "../fondation/kit/Avis";
import { Badge } from "../fondation/kit/Badge";
import { Bouton } from "../fondation/kit/Bouton";
import { Champ } from "../fondation/kit/Champ";
import { Modale } from "../fondation/kit/Modale";
import { Pastille } from "../fondation/kit/Pastille";
import { texteBilan } from "./listeEtudiants";

export interface ProprietesDialogueCollerListe {
  classeLibelle: string;
  existants: ReadonlyArray<{ nom: string; prenom: string }>;
  onFermer: () => void;
  onValider: (lignes: LigneListe[]) => void;
}

const exemple = ["1. MVONDO Claire (L2-2601)", "2. KEITA Oumar", "3. FOFANA Awa", "ESSOMBA Paul"].join("\n");

export function DialogueCollerListe({ classeLibelle, existants, onFermer, onValider }: ProprietesDialogueCollerListe) {
  const [texte, setTexte] = useState("");
  const [ordre, setOrdre] = useState<OrdreNoms>("nom-prenom");
  // Line positions, kept as they are while the text changes.
  const [exclues, setExclues] = useState<ReadonlySet<number>>(new Set());

  const lignes = analyserListe(texte, ordre, existants);
  const bilan = bilanListe(lignes, exclues);
  const retenues = lignesRetenues(lignes, exclues);
  const basculer = (cle: number) =>
    setExclues((avant) => {
      const apres = new Set(avant);
      if (!apres.delete(cle)) apres.add(cle);
      return apres;
    });
  const n = retenues.length;

  return (
    <Modale
      titre="Coller une liste d'étudiants"
      sous={`Vers ${classeLibelle}. Une ligne par étudiant — collez depuis un mail, un Word ou un PDF.`}
      onFermer={onFermer}
      pied={
        <>
          <Bouton variante="fant" onClick={onFermer}>
            Annuler
          </Bouton>
          <Bouton variante="pri" disabled={n === 0} onClick={() => onValider(retenues)}>
            Ajouter {n} étudiant{n > 1 ? "s" : ""}
          </Bouton>
        </>
      }
    >
      <Champ
        label="Liste brute"
        aide="La numérotation en tête de ligne et les matricules entre parenthèses sont reconnus et séparés."
      >
        <textarea
          className="inp mono"
          aria-label="Liste brute"
          placeholder={exemple}
          value={texte}
          onChange={(e) => setTexte(e.target.value)}
        />
      </Champ>
      {lignes.length > 0 && (
        <>
          <div style={{ display: "flex", gap: 10, marginBottom: 10, alignItems: "center" }}>
            <div className="lab">Ordre détecté</div>
            <div className="pastilles">
              <Pastille actif={ordre === "nom-prenom"} onClick={() => setOrdre("nom-prenom")}>
                Nom puis prénom
              </Pastille>
              <Pastille actif={ordre === "prenom-nom"} onClick={() => setOrdre("prenom-nom")}>
                Prénom puis nom
              </Pastille>
            </div>
          </div>
          <table>
            <thead>
              <tr>
                <th style={{ width: 34 }} />
                <th>Nom</th>
                <th>Prénom</th>
                <th style={{ width: 100 }}>Matricule</th>
                <th style={{ width: 84 }} />
              </tr>
            </thead>
            <tbody>
              {lignes.map((l) => {
                const exclue = exclues.has(l.cle);
                return (
                  <tr key={l.cle} className={exclue ? "exclu" : l.doublon ? "doublon" : undefined}>
                    <td className="n fin">{l.cle + 1}</td>
                    <td style={{ fontWeight: 600 }}>{l.nom}</td>
                    <td>{l.prenom === "" ? <span className="fin">—</span> : l.prenom}</td>
                    <td className="n fin">{l.matricule === "" ? "—" : l.matricule}</td>
                    <td>
                      {l.doublon ? (
                        <Badge ton="rouge">Déjà là</Badge>
                      ) : (
                        <Bouton variante="fant" taille="xs" onClick={() => basculer(l.cle)}>
                          {exclue ? "Rétablir" : "Ignorer"}
                        </Bouton>
                      )}
                    </td>
                  </tr>
                );
              })}
            </tbody>
          </table>
          <Avis ton={bilan.doublons > 0 ? "attn" : "ok"} style={{ marginTop: 12 }} aria-live="polite">
            {texteBilan(bilan)}
          </Avis>
        </>
      )}
    </Modale>
  );
}
