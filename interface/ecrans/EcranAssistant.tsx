import { useState } from "react";
import type { ReactNode } from "react";
import { useNavigate } from "react-router-dom";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { Touche } from "../fondation/kit/Touche";
import { useEtatApplication } from "../fondation/useEtatApplication";
import { EditeurListeEtudiants } from "./EditeurListeEtudiants";
import { EtapesAssistant } from "./EtapesAssistant";
import { FormulaireClasse } from "./FormulaireClasse";
import { FormulaireCours } from "./FormulaireCours";
import { FormulaireEtablissement } from "./FormulaireEtablissement";

const pile = { display: "grid", gap: 16 } as const;

// A listed record to reuse: the whole row is the button.
function LigneChoix({ titre, detail, onChoisir }: { titre: ReactNode; detail: ReactNode; onChoisir: () => void }) {
  return (
    <button type="button" className="coche" style={{ borderRadius: 6 }} onClick={onChoisir}>
      <span style={{ flex: 1, textAlign: "left" }}>
        <span style={{ display: "block", fontWeight: 600, fontSize: 14 }}>{titre}</span>
        <span className="fin" style={{ display: "block" }}>
          {detail}
        </span>
      </span>
      <span className="b sec xs">Choisir</span>
    </button>
  );
}

export function EcranAssistant() {
  const naviguer = useNavigate();
  const etablissements = useEtatApplication((e) => e.etablissements);
  const classes = useEtatApplication((e) => e.classes);
  const [etape, setEtape] = useState(0);
  const [etablissementId, setEtablissementId] = useState<number | null>(null);
  const [classeId, setClasseId] = useState<number | null>(null);
  const [saisis, setSaisis] = useState(0);

  const etablissement = etablissements.find((e) => e.id === etablissementId);
  const classe = classes.find((c) => c.id === classeId);
  const choisirEtablissement = (id: number) => {
    setEtablissementId(id);
    setEtape(1);
  };
  const choisirClasse = (id: number) => {
    // The count of another class must not show until the editor reports.
    if (id !== classeId) setSaisis(0);
    setClasseId(id);
    setEtape(2);
  };

  const etapes = [
    { libelle: "Établissement", statut: etablissement?.nom ?? "À créer" },
    { libelle: "Classe", statut: classe?.libelle ?? "À créer" },
    { libelle: "Étudiants", statut: saisis > 0 ? `${saisis} saisis` : "À saisir" },
    { libelle: "Cours", statut: "À créer" },
  ];

  let contenu: ReactNode = null;
  if (etape === 0) {
    contenu = (
      <div style={pile}>
        {etablissements.length > 0 && (
          <Bloc titre="Reprendre un établissement existant">
            {etablissements.map((e) => (
              <LigneChoix
                key={e.id}
                titre={e.nom}
                detail={e.ville === "" ? e.type : `${e.type} · ${e.ville}`}
                onChoisir={() => choisirEtablissement(e.id)}
              />
            ))}
          </Bloc>
        )}
        <FormulaireEtablissement embarque onEnregistre={choisirEtablissement} onAnnuler={() => naviguer("/classes")} />
      </div>
    );
  } else if (etape === 1 && etablissementId !== null) {
    const siennes = classes.filter((c) => c.etablissementId === etablissementId);
    contenu = (
      <div style={pile}>
        {siennes.length > 0 && (
          <Bloc titre={`Reprendre une classe de ${etablissement?.nom ?? ""}`}>
            {siennes.map((c) => (
              <LigneChoix
                key={c.id}
                titre={c.libelle}
                detail={`${c.niveau} · ${c.anneeScolaire}`}
                onChoisir={() => choisirClasse(c.id)}
              />
            ))}
          </Bloc>
        )}
        <FormulaireClasse
          embarque
          etabDefaut={etablissementId}
          onEnregistre={choisirClasse}
          onAnnuler={() => setEtape(0)}
        />
      </div>
    );
  } else if (etape === 2 && classe) {
    contenu = (
      <div className="duo">
        <Bloc titre={`Étudiants · ${classe.libelle}`}>
          <EditeurListeEtudiants key={classe.id} embarque classe={classe} onEffectifChange={setSaisis} />
          <div style={{ display: "flex", justifyContent: "flex-end", gap: 8, marginTop: 16 }}>
            <Bouton variante="fant" onClick={() => setEtape(3)}>
              Passer, je les saisirai plus tard
            </Bouton>
            <Bouton variante="pri" disabled={saisis === 0} onClick={() => setEtape(3)}>
              Continuer avec {saisis} étudiants
            </Bouton>
          </div>
        </Bloc>
        <Bloc titre="Le plus rapide">
          <p className="note" style={{ marginTop: 0 }}>
            Vous avez reçu la liste par mail ? Sélectionnez-la, copiez, collez avec le bouton « Coller une liste ».
            L'ordre nom/prénom est détecté, les doublons écartés, la numérotation de tête retirée.
          </p>
          <p className="fin" style={{ marginTop: 12 }}>
            Sinon, la ligne de saisie en bas du tableau : nom, <Touche>Tab</Touche>, prénom, <Touche>↵</Touche>. Environ
            huit secondes par étudiant.
          </p>
        </Bloc>
      </div>
    );
  } else if (etape === 3 && etablissementId !== null) {
    contenu = (
      <FormulaireCours
        embarque
        etabDefaut={etablissementId}
        classeDefaut={classeId ?? undefined}
        onEnregistre={(id) => naviguer(`/cours/${id}/inscrits`)}
        onAnnuler={() => setEtape(2)}
      />
    );
  }

  return (
    <div>
      <div style={{ marginBottom: 20 }}>
        <h1>Assistant de rentrée</h1>
        <p className="note" style={{ marginTop: 6 }}>
          Quatre étapes pour mettre en place une nouvelle intervention. Comptez trois minutes.
        </p>
      </div>
      <EtapesAssistant etapes={etapes} courante={etape} onChoisir={setEtape} />
      {contenu}
    </div>
  );
}
