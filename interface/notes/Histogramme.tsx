import type { TrancheHistogramme } from "@velmor/core/statistiques";
import { nombreFrancais } from "@velmor/core/formats";
import { couleurEncre, couleurLibelle, couleurTrait, policeGraphique, styleGraphique } from "./couleursGraphiques";
import { boiteCentree, centreDansCadre, libellesSansChevauchement, pasLibelles } from "./eclaircirLibelles";
import { policeChiffres } from "./policeChiffres";

export interface ProprietesHistogramme {
  classes: readonly TrancheHistogramme[];
  bareme: number;
}

const base = 148;

const bornesTranche = (c: TrancheHistogramme) => `${nombreFrancais(c.de)}–${nombreFrancais(c.a)}`;

export interface DispositionHistogramme {
  barres: { x: number; centre: number; largeur: number; hauteur: number; centreBornes: number }[];
  // Per bin: whether its count is written above its bar.
  effectifs: boolean[];
  // Per bin: whether its bounds are written under it (every few bins from the first).
  bornes: boolean[];
}

export function disposerHistogramme(classes: readonly TrancheHistogramme[]): DispositionHistogramme {
  const max = Math.max(1, ...classes.map((c) => c.effectif));
  const w = 440 / Math.max(1, classes.length);
  const barres = classes.map((c, i) => ({
    x: i * w + 0.14 * w,
    centre: i * w + w / 2,
    largeur: 0.72 * w,
    hauteur: (c.effectif / max) * 130,
    // The first and last bounds of a /100 scale would stick out of the chart.
    centreBornes: centreDansCadre(i * w + w / 2, policeChiffres.largeur(bornesTranche(c), 9), 440),
  }));
  const effectifs = libellesSansChevauchement(
    classes.map((c, i) =>
      c.effectif > 0 ? boiteCentree(String(c.effectif), barres[i]!.centre, base - barres[i]!.hauteur - 5, 11) : null,
    ),
  );
  const plusLarge = Math.max(0, ...classes.map((c) => policeChiffres.largeur(bornesTranche(c), 9)));
  const pas = pasLibelles(w, plusLarge);
  return { barres, effectifs, bornes: classes.map((_, i) => i % pas === 0) };
}

export function Histogramme({ classes, bareme }: ProprietesHistogramme) {
  const { barres, effectifs, bornes } = disposerHistogramme(classes);
  return (
    <svg
      viewBox="0 0 440 170"
      role="img"
      aria-label={`Histogramme du CC final, ${classes.length} classes de 0 à ${nombreFrancais(bareme)}`}
      style={styleGraphique}
      fontFamily={policeGraphique}
    >
      <line x1={0} y1={base} x2={440} y2={base} stroke={couleurTrait} strokeWidth={1} />
      {classes.map((c, i) => {
        const b = barres[i]!;
        return (
          <g key={i}>
            <rect
              x={b.x}
              y={base - b.hauteur}
              width={b.largeur}
              height={b.hauteur}
              rx={2}
              fill={c.effectif > 0 ? couleurEncre : "var(--creux)"}
            />
            {effectifs[i] && (
              <text x={b.centre} y={base - b.hauteur - 5} textAnchor="middle" fontSize={11} fill={couleurEncre}>
                {c.effectif}
              </text>
            )}
            {bornes[i] && (
              <text x={b.centreBornes} y={162} textAnchor="middle" fontSize={9} fill={couleurLibelle}>
                {bornesTranche(c)}
              </text>
            )}
          </g>
        );
      })}
    </svg>
  );
}
