export interface EtapeAssistant {
  libelle: string;
  statut: string;
}

export interface ProprietesEtapesAssistant {
  etapes: readonly EtapeAssistant[];
  courante: number;
  onChoisir: (etape: number) => void;
}

const etatDe = (etape: number, courante: number) =>
  etape < courante ? "faite" : etape === courante ? "active" : "avenir";

// Later steps stay closed: one moves forward only through a step's actions.
export function EtapesAssistant({ etapes, courante, onChoisir }: ProprietesEtapesAssistant) {
  return (
    <div className="etapes">
      {etapes.map((etape, i) => (
        <button
          key={etape.libelle}
          type="button"
          data-etat={etatDe(i, courante)}
          aria-current={i === courante ? "step" : undefined}
          disabled={i > courante}
          onClick={() => onChoisir(i)}
        >
          <span className="lab">Étape {i + 1}</span>
          <span className="ti">{etape.libelle}</span>
          <span className="fin" style={{ display: "block" }}>
            {etape.statut}
          </span>
        </button>
      ))}
    </div>
  );
}
