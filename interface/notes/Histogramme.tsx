import type { TrancheHistogramme } from "@velmor/core/statistiques";
import { nombreSimple } from "@velmor/core/notationDecimale";
import { couleurEncre, couleurLibelle, couleurTrait, policeGraphique, styleGraphique } from "./couleursGraphiques";

export interface ProprietesHistogramme {
  classes: readonly TrancheHistogramme[];
  bareme: number;
}

const base = 148;

export function Histogramme({ classes, bareme }: ProprietesHistogramme) {
  const max = Math.max(1, ...classes.map((c) => c.effectif));
  const w = 440 / Math.max(1, classes.length);
  return (
    <svg
      viewBox="0 0 440 170"
      role="img"
      aria-label={`Histogramme du CC final, ${classes.length} classes de 0 à ${nombreSimple(bareme)}`}
      style={styleGraphique}
      fontFamily={policeGraphique}
    >
      <line x1={0} y1={base} x2={440} y2={base} stroke={couleurTrait} strokeWidth={1} />
      {classes.map((c, i) => {
        const h = (c.effectif / max) * 130;
        const centre = i * w + w / 2;
        return (
          <g key={i}>
            <rect
              x={i * w + 0.14 * w}
              y={base - h}
              width={0.72 * w}
              height={h}
              rx={2}
              fill={c.effectif > 0 ? couleurEncre : "var(--creux)"}
            />
            {c.effectif > 0 && (
              <text x={centre} y={base - h - 5} textAnchor="middle" fontSize={11} fill={couleurEncre}>
                {c.effectif}
              </text>
            )}
            <text x={centre} y={162} textAnchor="middle" fontSize={9} fill={couleurLibelle}>
              {`${nombreSimple(c.de)}–${nombreSimple(c.a)}`}
            </text>
          </g>
        );
      })}
    </svg>
  );
}
