import { pourcentage } from "@velmor/core/pourcentage";
import { couleurEncre, couleurLibelle, couleurTrait, policeGraphique, styleGraphique } from "./couleursGraphiques";
import { boiteCentree, libellesSansChevauchement, pasLibelles } from "./eclaircirLibelles";
import { policeChiffres } from "./policeChiffres";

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

export interface DispositionCourbe {
  points: { x: number; y: number; libelle: string; titre: string }[];
  // Per session: whether its rate (or "—") is written above its point.
  libelles: boolean[];
  // Per session: whether its number is written under the baseline.
  numeros: boolean[];
}

// Where each session stands and which of its labels fit: every point is
// drawn, its label only when it runs into no other; session numbers every
// few sessions, the last one always.
export function disposerCourbe(taux: readonly (number | null)[]): DispositionCourbe {
  const B = taux.length;
  const X = (i: number) => (B === 1 ? 220 : 10 + (i / (B - 1)) * 420);
  const points = taux.map((t, i) =>
    t === null
      ? { x: X(i), y: base, libelle: "—", titre: `Séance ${i + 1} — sans présence comptabilisée` }
      : { x: X(i), y: base - t * 126, libelle: String(pourcentage(t)), titre: `Séance ${i + 1} — ${pourcentage(t)} %` },
  );
  const libelles = libellesSansChevauchement(
    points.map((p, i) => boiteCentree(p.libelle, p.x, taux[i] === null ? 139 : p.y - 8, 10)),
  );
  const pas = B > 1 ? pasLibelles(420 / (B - 1), policeChiffres.largeur(String(B), 9)) : 1;
  const numeros = taux.map((_, i) => (B - 1 - i) % pas === 0);
  return { points, libelles, numeros };
}

export function CourbeAssiduite({ taux }: ProprietesCourbeAssiduite) {
  const B = taux.length;
  const { points, libelles, numeros } = disposerCourbe(taux);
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
            points={run.map(({ i }) => `${points[i]!.x},${points[i]!.y}`).join(" ")}
            fill="none"
            stroke={couleurEncre}
            strokeWidth={1.5}
          />
        ))}
      {points.map((p, i) =>
        taux[i] === null ? (
          <g key={i}>
            <circle cx={p.x} cy={base} r={4} fill="var(--feuille)" stroke={couleurLibelle} strokeWidth={1.5}>
              <title>{p.titre}</title>
            </circle>
            {libelles[i] && (
              <text x={p.x} y={139} textAnchor="middle" fontSize={10} fill={couleurLibelle}>
                —
              </text>
            )}
          </g>
        ) : (
          <g key={i}>
            <circle cx={p.x} cy={p.y} r={4} fill={couleurEncre}>
              <title>{p.titre}</title>
            </circle>
            {libelles[i] && (
              <text x={p.x} y={p.y - 8} textAnchor="middle" fontSize={10} fill={couleurEncre}>
                {p.libelle}
              </text>
            )}
          </g>
        ),
      )}
      {points.map(
        (p, i) =>
          numeros[i] && (
            <text key={`n${i}`} x={p.x} y={162} textAnchor="middle" fontSize={9} fill={couleurLibelle}>
              {i + 1}
            </text>
          ),
      )}
    </svg>
  );
}
