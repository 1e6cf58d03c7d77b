import type { PointNuage } from "@velmor/core/figuresStatistiques";
import { formaterNombre, nombreFrancais } from "@velmor/core/formats";
import { couleurEncre, couleurLibelle, couleurTrait, policeGraphique, styleGraphique } from "./couleursGraphiques";
import { centreDansCadre } from "./eclaircirLibelles";
import { policeChiffres } from "./policeChiffres";

export interface ProprietesNuagePoints {
  points: readonly PointNuage[];
  bareme: number;
}

const borner = (v: number, min: number, max: number) => Math.min(max, Math.max(min, v));

// A disc's centre, kept inside the axes: a mean above the course's scale
// (an evaluation's scale lowered after its marks) stands on the top edge, a
// rate above 100 % (a late arrival worth more than a session) on the right.
export function centrePoint(point: Pick<PointNuage, "x" | "y">, bareme: number): { cx: number; cy: number } {
  const p = borner(point.x, 0, 100);
  const v = bareme > 0 ? borner(point.y, 0, bareme) : 0;
  return { cx: 30 + (p / 100) * 402, cy: bareme > 0 ? 178 - (v / bareme) * 166 : 178 };
}

// An x label centred under its tick, moved left just enough for "100 %" to
// stay inside the view box.
export function abscisseLibelle(p: number): number {
  return centreDansCadre(30 + (p / 100) * 402, policeChiffres.largeur(`${p} %`, 9), 440);
}

export function NuagePoints({ points, bareme }: ProprietesNuagePoints) {
  const Y = (v: number) => 178 - (v / bareme) * 166;
  return (
    <svg
      viewBox="0 0 440 200"
      role="img"
      aria-label="Nuage de points : taux de présence en abscisse, moyenne des évaluations en ordonnée"
      style={styleGraphique}
      fontFamily={policeGraphique}
    >
      <line x1={30} y1={178} x2={432} y2={178} stroke={couleurTrait} strokeWidth={1} />
      <line x1={30} y1={12} x2={30} y2={178} stroke={couleurTrait} strokeWidth={1} />
      {[0, 50, 100].map((p) => (
        <text key={`x${p}`} x={abscisseLibelle(p)} y={192} textAnchor="middle" fontSize={9} fill={couleurLibelle}>
          {`${p} %`}
        </text>
      ))}
      {[0, bareme / 2, bareme].map((v, i) => (
        <text key={`y${i}`} x={25} y={Y(v) + 3} textAnchor="end" fontSize={9} fill={couleurLibelle}>
          {nombreFrancais(v)}
        </text>
      ))}
      {points.map((point, i) => {
        const { cx, cy } = centrePoint(point, bareme);
        return (
          <circle
            key={i}
            cx={cx}
            cy={cy}
            r={4.5}
            fill={point.aRisque ? "var(--rouge)" : couleurEncre}
            fillOpacity={0.85}
          >
            <title>{`${point.nom} — présence ${formaterNombre(point.x, 0)} %, moyenne ${formaterNombre(point.y)}`}</title>
          </circle>
        );
      })}
    </svg>
  );
}
