import { pourcentage } from "@velmor/core/pourcentage";
import { couleurEncre, couleurLibelle, couleurTrait, policeGraphique, styleGraphique } from "./couleursGraphiques";

export interface ProprietesCourbeAssiduite {
  taux: readonly (number | null)[];
}

const base = 148;

// Runs of consecutive rates: a session without a rate breaks the line.
export function troncons(taux: readonly (number | null)[]): { i: number; t: number }[][] {
  const runs: { i: number; t: number }[][] = [];
  let courant: { i: number; t: number }[] = [];
  taux.forEach((t, i) => {
    if (t === null) {
      if (courant.length > 0) runs.push(courant);
      courant = [];
    } else {
      courant.push({ i, t });
    }
  });
  if (courant.length > 0) runs.push(courant);
  return runs;
}

export function CourbeAssiduite({ taux }: ProprietesCourbeAssiduite) {
  const B = taux.length;
  const X = (i: number) => (B === 1 ? 220 : 10 + (i / (B - 1)) * 420);
  const Y = (t: number) => base - t * 126;
  return (
    <svg
      viewBox="0 0 440 170"
      role="img"
      aria-label={`Taux de présence sur ${B} séances tenues`}
      style={styleGraphique}
      fontFamily={policeGraphique}
    >
      <line x1={0} y1={base} x2={440} y2={base} stroke={couleurTrait} strokeWidth={1} />
      {troncons(taux)
        .filter((run) => run.length > 1)
        .map((run) => (
          <polyline
            key={run[0]!.i}
            points={run.map(({ i, t }) => `${X(i)},${Y(t)}`).join(" ")}
            fill="none"
            stroke={couleurEncre}
            strokeWidth={1.5}
          />
        ))}
      {taux.map((t, i) =>
        t === null ? (
          <g key={i}>
            <circle cx={X(i)} cy={base} r={4} fill="var(--feuille)" stroke={couleurLibelle} strokeWidth={1.5} />
            <text x={X(i)} y={139} textAnchor="middle" fontSize={10} fill={couleurLibelle}>
              —
            </text>
          </g>
        ) : (
          <g key={i}>
            <circle cx={X(i)} cy={Y(t)} r={4} fill={couleurEncre} />
            <text x={X(i)} y={Y(t) - 8} textAnchor="middle" fontSize={10} fill={couleurEncre}>
              {pourcentage(t)}
            </text>
          </g>
        ),
      )}
      {taux.map((_, i) => (
        <text key={`n${i}`} x={X(i)} y={162} textAnchor="middle" fontSize={9} fill={couleurLibelle}>
          {i + 1}
        </text>
      ))}
    </svg>
  );
}
