import { useMemo, useRef } from "react";
import { useLocation, useNavigate } from "react-router-dom";
import { useGardeSortie } from "./ContexteGardeSortie";
import { lignesClasseDesCours } from "./libellesDistincts";
import { useEtatApplication } from "./useEtatApplication";
import { useRailDansLaFenetre } from "./useRailDansLaFenetre";
import { coursCourant, generalCourant, matiereCourte } from "./placeCourante";
import type { EntreeGenerale } from "./placeCourante";

const general: readonly { libelle: string; cible: EntreeGenerale }[] = [
  { libelle: "Mes enseignements", cible: "/" },
  { libelle: "Établissements et classes", cible: "/classes" },
  { libelle: "Assistant de rentrée", cible: "/assistant" },
  { libelle: "Réglages et sauvegarde", cible: "/reglages" },
];

export function Rail() {
  const { pathname } = useLocation();
  const naviguer = useNavigate();
  const garde = useGardeSortie();
  const aller = (cible: string) => garde.quitter(() => naviguer(cible));
  const cours = useEtatApplication((e) => e.cours);
  const statistiques = useEtatApplication((e) => e.statistiques);
  const classes = useEtatApplication((e) => e.classes);
  const lignesClasse = useMemo(() => lignesClasseDesCours(cours, classes), [cours, classes]);
  const ref = useRef<HTMLElement>(null);
  useRailDansLaFenetre(ref);

  return (
    <nav className="rail" ref={ref}>
      {cours.length > 0 && (
        <div className="groupe">
          <div className="lab">Cours du semestre</div>
          {cours.map((r) => {
            const brouillons = statistiques.get(r.cours.id)?.brouillons ?? 0;
            return (
              <button
                key={r.cours.id}
                type="button"
                className="item"
                aria-current={coursCourant(pathname, r.cours.id)}
                onClick={() => aller(`/cours/${r.cours.id}`)}
              >
                <span style={{ flex: 1, lineHeight: 1.25 }}>
                  {matiereCourte(r.cours.matiere)}
                  <span className="fin" style={{ display: "block" }}>
                    {lignesClasse.get(r.cours.id)}
                  </span>
                </span>
                {brouillons > 0 && <span className="bulle rouge">{brouillons}</span>}
              </button>
            );
          })}
        </div>
      )}
      <div className="groupe">
        <div className="lab">Général</div>
        {general.map(({ libelle, cible }) => (
          <button
            key={cible}
            type="button"
            className="item"
            aria-current={generalCourant(pathname, cible)}
            onClick={() => aller(cible)}
          >
            {libelle}
          </button>
        ))}
      </div>
    </nav>
  );
}
