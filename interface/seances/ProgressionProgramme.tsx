import { arrondirHeures, formaterHeures, heuresDecimales } from "@velmor/core/durees";
import { nombreFrancais } from "@velmor/core/formats";
import type { Chapitre, Seance } from "@velmor/core/modeles";
import { Bloc } from "../fondation/kit/Bloc";
import { Jauge } from "../fondation/kit/Jauge";
import { arrondiDixieme, couverture, heuresParChapitre, heuresPlan } from "./calculsSeances";

export interface ProprietesProgression {
  seances: readonly Seance[];
  chapitres: readonly Chapitre[];
  volumePrevu: number;
  heuresFaites: number;
}

export function ProgressionProgramme({ seances, chapitres, volumePrevu, heuresFaites }: ProprietesProgression) {
  if (chapitres.length === 0) {
    return (
      <Bloc titre="Progression du programme">
        <p className="note" style={{ margin: 0 }}>
          Aucun plan de cours. Les chapitres se définissent à la création du cours (et bientôt dans ses réglages).
        </p>
      </Bloc>
    );
  }
  const faites = heuresParChapitre(seances);
  // Compared at two decimals: 1.1 + 2.2 is a plan of 3.3 hours.
  const plan = arrondirHeures(heuresPlan(chapitres));
  const bilan =
    `${formaterHeures(heuresFaites)} sur ${heuresDecimales(volumePrevu)} h \u00b7 ` +
    `${couverture(heuresFaites, volumePrevu)} % du programme couvert` +
    (plan !== arrondirHeures(volumePrevu) ? ` \u00b7 plan de cours : ${heuresDecimales(plan)} h prévues` : "");
  return (
    <Bloc titre="Progression du programme">
      {chapitres.map((c) => {
        const heures = faites.get(c.id) ?? 0;
        return (
          <div key={c.id} style={{ padding: "8px 0", borderBottom: "1px solid var(--trait2)" }}>
            <div style={{ display: "flex", alignItems: "baseline", gap: 8, marginBottom: 5 }}>
              <div style={{ flex: 1, fontSize: 13.5, color: heures > 0 ? "var(--encre)" : "var(--encre3)" }}>
                {c.titre}
              </div>
              <div className="fin num">{`${nombreFrancais(arrondiDixieme(heures))}/${heuresDecimales(c.heuresPrevues)} h`}</div>
            </div>
            <Jauge v={c.heuresPrevues > 0 ? heures / c.heuresPrevues : 0} />
          </div>
        );
      })}
      <p className="fin" style={{ margin: "12px 0 0" }}>
        {bilan}
      </p>
    </Bloc>
  );
}
