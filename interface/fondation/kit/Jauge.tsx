export interface ProprietesJauge {
  v?: number;
  partielle?: boolean;
}

export function largeurJauge(v: number | undefined): string {
  const fraction = typeof v === "number" && Number.isFinite(v) ? Math.min(1, Math.max(0, v)) : 0;
  return `${fraction * 100}%`;
}

export function Jauge({ v, partielle = false }: ProprietesJauge) {
  return (
    <div className="jauge">
      <i className={partielle ? "part" : undefined} style={{ width: largeurJauge(v) }} />
    </div>
  );
}
