import { Bloc } from "../fondation/kit/Bloc";
import { libellesDistincts } from "../fondation/libellesDistincts";
import { useEtatApplication } from "../fondation/useEtatApplication";
import { LigneDuplication } from "./LigneDuplication";

// The classes of the store, each offered as the source of a copy.
export function RepriseClasse({ occupe, onDupliquer }: { occupe: boolean; onDupliquer: (classeId: number) => void }) {
  const etablissements = useEtatApplication((e) => e.etablissements);
  const classes = useEtatApplication((e) => e.classes);
  const effectifs = useEtatApplication((e) => e.effectifs);
  const nomEtablissement = (id: number) => etablissements.find((e) => e.id === id)?.nom ?? "";
  // A class and its copy for the next year share their label and school.
  const titres = libellesDistincts(
    classes,
    (c) => c.libelle,
    (c) => [c.anneeScolaire],
  );
  return (
    <Bloc titre="Reprendre une classe existante">
      <p className="note" style={{ marginTop: 0 }}>
        Pour un nouveau semestre avec la même promotion, dupliquez : la liste d'étudiants est reprise, les présences et
        les notes repartent à zéro.
      </p>
      {classes.length === 0 ? (
        <p className="fin">Aucune classe pour l'instant.</p>
      ) : (
        classes.map((c) => (
          <LigneDuplication
            key={c.id}
            titre={titres.get(c.id) ?? c.libelle}
            detail={`${nomEtablissement(c.etablissementId)} · ${effectifs.get(c.id) ?? 0} étudiants`}
            occupe={occupe}
            onDupliquer={() => onDupliquer(c.id)}
          />
        ))
      )}
    </Bloc>
  );
}
