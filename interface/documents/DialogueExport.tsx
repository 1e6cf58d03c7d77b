import { useEffect, useState } from "react";
import type { ResultatCC } from "@velmor/core/calculCC";
import type { DonneesCours } from "@velmor/core/donneesCours";
import { useDepots } from "../donnees/ContexteDepots";
import { Avis } from "../fondation/kit/Avis";
import { Bouton } from "../fondation/kit/Bouton";
import { Champ } from "../fondation/kit/Champ";
import { Jauge } from "../fondation/kit/Jauge";
import { Modale } from "../fondation/kit/Modale";
import { Pastille } from "../fondation/kit/Pastille";
import { useAction } from "../fondation/useAction";
import { enregistrerSous } from "./enregistrerSous";
import { nomFichier } from "./nomFichier";
import { optionsExportDefaut } from "./piecesDocument";
import { preparerPdf } from "./rendrePdf";
import type { OptionsExport } from "./piecesDocument";
import { formatEffectif, libellesFormat, produireDocument, typeDocument, typesDocument } from "./typesDocument";
import type { FormatDocument, IdDocument } from "./typesDocument";

export interface ProprietesDialogueExport {
  donnees: DonneesCours;
  resultats: ReadonlyMap<number, ResultatCC>;
  documentInitial?: IdDocument;
  onFermer: () => void;
}

interface PastilleOption {
  cle: keyof OptionsExport;
  libelle: string;
}

function optionsVisibles(id: IdDocument, format: FormatDocument): PastilleOption[] {
  const liste: PastilleOption[] = [];
  if (format === "pdf") {
    liste.push(
      { cle: "enTete", libelle: "En-tête de l'établissement" },
      { cle: "signature", libelle: "Zone de signature" },
    );
  }
  if (id === "releve") liste.push({ cle: "detailPresence", libelle: "Détail des points de présence" });
  if (id === "presence" && format === "pdf")
    liste.push({ cle: "parSeance", libelle: "Une page par séance (émargement)" });
  return liste;
}

export function DialogueExport({ donnees, resultats, documentInitial = "velmor", onFermer }: ProprietesDialogueExport) {
  const depots = useDepots();
  const [idDocument, setIdDocument] = useState<IdDocument>(documentInitial);
  const [formatChoisi, setFormatChoisi] = useState<FormatDocument>(typeDocument(documentInitial).formats[0] ?? "pdf");
  const [options, setOptions] = useState<OptionsExport>({ ...optionsExportDefaut });
  const [chemin, setChemin] = useState<string | null>(null);
  // How far a PDF's drawing is, while one is drawn.
  const [avancement, setAvancement] = useState<number | null>(null);
  const { enCours, erreur, executer } = useAction();
  // The PDF library loads while the teacher chooses.
  useEffect(preparerPdf, []);

  const type = typeDocument(idDocument);
  const format = formatEffectif(idDocument, formatChoisi);
  const { resume } = donnees;

  const choisirDocument = (id: IdDocument) => {
    setIdDocument(id);
    setFormatChoisi((choisi) => formatEffectif(id, choisi));
    setChemin(null);
  };

  const exporter = () =>
    executer(async () => {
      setChemin(null);
      const etablissement = await depots.etablissements.obtenir(resume.etablissementId);
      const racine = nomFichier(type.prefixe, resume.cours.matiere, resume.cours.semestre);
      let produit;
      try {
        setAvancement(format === "pdf" ? 0 : null);
        produit = await produireDocument(idDocument, format, donnees, resultats, etablissement, options, setAvancement);
      } finally {
        setAvancement(null);
      }
      const enregistre = await enregistrerSous(produit.contenu, racine, produit.format);
      if (enregistre !== null) setChemin(enregistre);
    });

  return (
    <Modale
      titre="Exporter"
      sous={`${resume.cours.matiere} \u00b7 ${resume.classeLibelle} \u00b7 ${resume.cours.semestre}`}
      onFermer={onFermer}
      pied={
        <>
          <Bouton variante="fant" onClick={onFermer}>
            Fermer
          </Bouton>
          <Bouton variante="pri" disabled={enCours} onClick={() => void exporter()}>
            {enCours ? "Génération\u2026" : "Exporter"}
          </Bouton>
        </>
      }
    >
      <Champ label="Document">
        <div className="pastilles">
          {typesDocument.map((t) => (
            <Pastille key={t.id} actif={t.id === idDocument} onClick={() => choisirDocument(t.id)}>
              {t.libelle}
            </Pastille>
          ))}
        </div>
      </Champ>
      <Champ label="Format">
        <div className="pastilles">
          {type.formats.map((f) => (
            <Pastille key={f} actif={f === format} onClick={() => setFormatChoisi(f)}>
              {libellesFormat[f]}
            </Pastille>
          ))}
        </div>
      </Champ>
      <Champ label="Contenu">
        <div className="pastilles">
          {optionsVisibles(idDocument, format).map((o) => (
            <Pastille
              key={o.cle}
              actif={options[o.cle]}
              onClick={() => setOptions((v) => ({ ...v, [o.cle]: !v[o.cle] }))}
            >
              {o.libelle}
            </Pastille>
          ))}
        </div>
        {idDocument === "releve" && (
          <p className="fin" style={{ marginTop: 8 }}>
            Décochez le détail des points de présence si votre école ne doit voir que le CC final.
          </p>
        )}
      </Champ>
      {enCours && avancement !== null && (
        <div
          role="progressbar"
          aria-label="Génération\u2026"
          aria-valuemin={0}
          aria-valuemax={100}
          aria-valuenow={Math.round(avancement * 100)}
          style={{ marginTop: 12 }}
        >
          <Jauge v={avancement} />
        </div>
      )}
      {erreur !== null && <Avis ton="attn">{`Échec de l'export : ${erreur}`}</Avis>}
      {chemin !== null && (
        <Avis ton="ok" aria-live="polite">
          Document enregistré :{" "}
          <span className="num" style={{ fontSize: 12 }}>
            {chemin}
          </span>
        </Avis>
      )}
    </Modale>
  );
}
