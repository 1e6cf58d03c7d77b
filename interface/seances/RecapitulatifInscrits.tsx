import type { ResumeCours } from "@velmor/core/modeles";
import { Bloc } from "../fondation/kit/Bloc";
import { useEtatApplication } from "../fondation/useEtatApplication";

export interface ProprietesRecapitulatif {
  cours: ResumeCours;
  nbLignesClasse: number;
  nbInscrits: number;
}

export function RecapitulatifInscrits({ cours, nbLignesClasse, nbInscrits }: ProprietesRecapitulatif) {
  const actifs = useEtatApplication((e) => e.effectifs.get(cours.cours.classeId) ?? 0);
  const lignes: [string, string | number][] = [
    ["Classe", cours.classeLibelle],
    ["Étudiants de la classe", nbLignesClasse],
    ["Inscrits à ce cours", nbInscrits],
    ["Actifs dans la classe", actifs],
  ];
  return (
    <div style={{ position: "sticky", top: 16, display: "grid", gap: 16, alignContent: "start" }}>
      <Bloc titre="Pourquoi cet écran">
        <p className="note" style={{ margin: 0 }}>
          La classe et le cours ne se recouvrent pas toujours : un module au choix, un groupe de TP dédoublé, un
          redoublant qui suit une seule matière avec la promotion du dessous. Par défaut tout le monde est inscrit — cet
          écran n'est là que pour les exceptions.
        </p>
      </Bloc>
      <Bloc titre="Récapitulatif">
        <div style={{ display: "grid", gap: 8 }}>
          {lignes.map(([libelle, valeur]) => (
            <div key={libelle} style={{ display: "flex", justifyContent: "space-between", gap: 8 }}>
              <div className="note">{libelle}</div>
              <div className="num">{valeur}</div>
            </div>
          ))}
        </div>
      </Bloc>
    </div>
  );
}
