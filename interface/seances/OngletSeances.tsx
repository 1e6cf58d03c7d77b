import { useRef, useState } from "react";
import { useNavigate, useSearchParams } from "react-router-dom";
import type { ResultatCC } from "@velmor/core/calculCC";
import type { DonneesCours } from "@velmor/core/donneesCours";
import { dureeEnHeures, formaterHeures } from "@velmor/core/durees";
import { formaterDateCourte } from "@velmor/core/formatsDates";
import type { Chapitre, Seance } from "@velmor/core/modeles";
import { DialogueExport } from "../documents/DialogueExport";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { Vide } from "../fondation/kit/Vide";
import { codeMethode, libellesEtat, seanceSelectionnee } from "./calculsSeances";
import { PanneauSeance } from "./PanneauSeance";
import { ProgressionProgramme } from "./ProgressionProgramme";

export interface ProprietesOngletSeances {
  coursId: number;
  seances: readonly Seance[];
  chapitres: readonly Chapitre[];
  volumePrevu: number;
  heuresFaites: number;
  donnees: DonneesCours;
  resultats: ReadonlyMap<number, ResultatCC>;
}

export function OngletSeances(p: ProprietesOngletSeances) {
  const { coursId, seances } = p;
  const naviguer = useNavigate();
  const [parametres, setParametres] = useSearchParams();
  const [exportOuvert, setExportOuvert] = useState(false);
  const choisie = seanceSelectionnee(seances, parametres.get("sel"));
  const nouvelle = () => naviguer(`/cours/${coursId}/seances/nouvelle`);
  const colonne = useRef<HTMLDivElement>(null);
  const choisir = (id: string) => {
    setParametres({ sel: id }, { replace: true });
    // Stacked (the stylesheet's one-column width), the panel sits under the
    // whole table: bring it up, or the click seems to do nothing.
    if (window.matchMedia?.("(max-width: 1199.98px)").matches) colonne.current?.scrollIntoView({ block: "start" });
  };

  return (
    <div className="duo">
      <Bloc
        plat
        titre="Velmor de texte"
        action={
          <div style={{ display: "flex", gap: 6 }}>
            <Bouton variante="sec" taille="xs" onClick={() => setExportOuvert(true)}>
              Exporter
            </Bouton>
            <Bouton variante="pri" taille="xs" onClick={nouvelle}>
              Nouvelle séance
            </Bouton>
          </div>
        }
      >
        {seances.length === 0 ? (
          <Vide
            titre="Aucune séance pour l'instant"
            texte="Créez la première séance : date, horaires, chapitre, contenu. L'appel se fait ensuite en un clic depuis la fiche."
            action={
              <Bouton variante="pri" onClick={nouvelle}>
                Nouvelle séance
              </Bouton>
            }
          />
        ) : (
          <table>
            <thead>
              <tr>
                <th className="n" style={{ width: 34 }}>
                  N°
                </th>
                <th className="n" style={{ width: 76 }}>
                  Date
                </th>
                <th className="n" style={{ width: 62 }}>
                  Durée
                </th>
                <th style={{ width: 84 }}>Méthode</th>
                <th>Contenu traité</th>
                <th style={{ width: 88 }}>État</th>
              </tr>
            </thead>
            <tbody>
              {seances.map((s, i) => {
                const etat = libellesEtat[s.statut] ?? libellesEtat.prevue;
                return (
                  <tr
                    key={s.id}
                    className="ligne-active"
                    aria-selected={s.id === choisie?.seance.id}
                    onClick={() => choisir(s.id)}
                  >
                    <td className="n" style={{ color: "var(--encre3)" }}>
                      {i + 1}
                    </td>
                    <td className="n" style={{ whiteSpace: "nowrap" }}>
                      {formaterDateCourte(s.date)}
                    </td>
                    <td className="n" style={{ color: "var(--encre2)", whiteSpace: "nowrap" }}>
                      {formaterHeures(dureeEnHeures(s.heureDebut, s.heureFin))}
                    </td>
                    <td>
                      <span className="lab">{codeMethode(s.methode)}</span>
                    </td>
                    <td>{s.contenu ? <div className="txt-borne">{s.contenu}</div> : <span className="fin">—</span>}</td>
                    <td>
                      <span className="lab" style={{ color: etat.couleur }}>
                        {etat.texte}
                      </span>
                    </td>
                  </tr>
                );
              })}
            </tbody>
          </table>
        )}
      </Bloc>
      <div ref={colonne} style={{ position: "sticky", top: 16, display: "grid", gap: 16, alignContent: "start" }}>
        {choisie && <PanneauSeance {...choisie} chapitres={p.chapitres} />}
        <ProgressionProgramme
          seances={seances}
          chapitres={p.chapitres}
          volumePrevu={p.volumePrevu}
          heuresFaites={p.heuresFaites}
        />
      </div>
      {exportOuvert && (
        <DialogueExport
          donnees={p.donnees}
          resultats={p.resultats}
          documentInitial="velmor"
          onFermer={() => setExportOuvert(false)}
        />
      )}
    </div>
  );
}
