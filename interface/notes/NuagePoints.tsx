import type { PointNuage } from "@velmor/core/figuresStatistiques";
import { formaterNombre } from "@velmor/core/formats";
import { nombreSimple } from "@velmor/core/notationDecimale";
import { couleurEncre, couleurLibelle, couleurTrait, policeGraphique, styleGraphique } from "./couleursGraphiques";

export interface ProprietesNuagePoints {
  points: readonly PointNuage[];
  bareme: number;
}

export function NuagePoints({ points, bareme }: ProprietesNuagePoints) {
  const X = (p: number) => 30 + (p / 100) * 402;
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
        <text key={`x${p}`} x={X(p)} y={192} textAnchor="middle" fontSize={9} fill={couleurLibelle}>
          {`${p} %`}
        </text>
      ))}
      {[0, bareme / 2, bareme].map((v, i) => (
        <text key={`y${i}`} x={25} y={Y(v) + 3} textAnchor="end" fontSize={9} fill={couleurLibelle}>
          {nombreSimple(v)}
        </text>
      ))}
      {points.map((point, i) => (
        <circle
          key={i}
          cx={X(point.x)}
          cy={Y(point.y)}
          r={4.5}
          fill={point.aRisque ? "var(--rouge)" : couleurEncre}
          fillOpacity={0.85}
        >
          <title>{`${point.nom} — présence ${formaterNombre(point.x, 0)} %, moyenne ${formaterNombre(point.y)}`}</title>
        </circle>
      ))}
    </svg>
  );
}
