import { useState } from "react";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";

export interface ProprietesPanneauActionsCours {
  dupliquer: () => void;
  archiver: () => void;
  supprimer: () => void;
}

export function PanneauActionsCours({ dupliquer, archiver, supprimer }: ProprietesPanneauActionsCours) {
  // The first click only arms; losing the focus disarms.
  const [arme, setArme] = useState(false);
  return (
    <Bloc titre="Actions sur le cours">
      <div style={{ display: "grid", gap: 8 }}>
        <Bouton variante="sec" taille="bloc-large" onClick={dupliquer}>
          Dupliquer vers le semestre suivant
        </Bouton>
        <Bouton variante="sec" taille="bloc-large" onClick={archiver}>
          Archiver le cours
        </Bouton>
        <Bouton
          variante="danger"
          taille="bloc-large"
          onBlur={() => setArme(false)}
          onClick={() => {
            if (!arme) {
              setArme(true);
              return;
            }
            setArme(false);
            supprimer();
          }}
        >
          {arme ? "Confirmer la suppression définitive ?" : "Supprimer définitivement"}
        </Bouton>
      </div>
      <p className="fin" style={{ marginTop: 12 }}>
        La duplication conserve le plan de cours et les réglages, remet séances, présences et notes à zéro. Archiver
        retire le cours du rail sans rien effacer. Supprimer efface séances, présences, notes et événements de ce cours
        — les étudiants et la classe restent.
      </p>
    </Bloc>
  );
}
