import { useNavigate } from "react-router-dom";
import type { Classe, Etablissement, ResumeCours } from "@velmor/core/modeles";
import { Bloc } from "../fondation/kit/Bloc";
import { Bouton } from "../fondation/kit/Bouton";
import { Vide } from "../fondation/kit/Vide";
import { lignesClasseDesCours } from "../fondation/libellesDistincts";
import { useEtatApplication } from "../fondation/useEtatApplication";

const pile = { display: "grid", gap: 16 } as const;

function PanneauEtablissement({
  etablissement,
  classes,
}: {
  etablissement: Etablissement;
  classes: readonly Classe[];
}) {
  const naviguer = useNavigate();
  const cours = useEtatApplication((e) => e.cours);
  const effectifs = useEtatApplication((e) => e.effectifs);
  const matieres = (classeId: number) => cours.filter((r) => r.cours.classeId === classeId).map((r) => r.cours.matiere);
  return (
    <Bloc
      plat
      titre={`${etablissement.nom} · ${etablissement.type}`}
      action={
        <div style={{ display: "flex", gap: 6 }}>
          <Bouton variante="fant" taille="xs" onClick={() => naviguer(`/etablissements/${etablissement.id}`)}>
            Modifier l'en-tête
          </Bouton>
          <Bouton taille="xs" onClick={() => naviguer(`/classes/nouvelle?etab=${etablissement.id}`)}>
            Nouvelle classe
          </Bouton>
        </div>
      }
    >
      {classes.length === 0 ? (
        <p className="note" style={{ padding: 16, margin: 0 }}>
          Aucune classe pour cet établissement.
        </p>
      ) : (
        <table>
          <thead>
            <tr>
              <th>Classe</th>
              <th>Niveau</th>
              <th className="n">Étudiants</th>
              <th>Cours rattachés</th>
              <th className="n">Année</th>
            </tr>
          </thead>
          <tbody>
            {classes.map((c) => {
              const liste = matieres(c.id);
              return (
                <tr key={c.id} className="ligne-active" onClick={() => naviguer(`/classes/${c.id}/etudiants`)}>
                  <td style={{ fontWeight: 600 }}>
                    {/* The keyboard's way into the row: its click is the row's. */}
                    <button type="button">{c.libelle}</button>
                  </td>
                  <td className="note">{c.niveau}</td>
                  <td className="n">{effectifs.get(c.id) ?? 0}</td>
                  {liste.length === 0 ? <td className="fin">—</td> : <td className="note">{liste.join(" · ")}</td>}
                  <td className="n fin">{c.anneeScolaire}</td>
                </tr>
              );
            })}
          </tbody>
        </table>
      )}
    </Bloc>
  );
}

function CoursDuSemestre({ cours, classes }: { cours: readonly ResumeCours[]; classes: readonly Classe[] }) {
  const naviguer = useNavigate();
  const lignesClasse = lignesClasseDesCours(cours, classes);
  return (
    <Bloc titre="Cours du semestre">
      {cours.length === 0 ? (
        <p className="note" style={{ margin: 0 }}>
          Aucun cours pour l'instant.
        </p>
      ) : (
        cours.map((r) => (
          <button
            key={r.cours.id}
            type="button"
            className="coche"
            style={{ borderRadius: 6 }}
            onClick={() => naviguer(`/cours/${r.cours.id}`)}
          >
            <span style={{ flex: 1, textAlign: "left" }}>
              <span style={{ display: "block", fontWeight: 600, fontSize: 14 }}>{r.cours.matiere}</span>
              <span className="fin" style={{ display: "block" }}>
                {lignesClasse.get(r.cours.id)} · {r.etablissementNom} · {r.nbInscrits} inscrits
              </span>
            </span>
          </button>
        ))
      )}
    </Bloc>
  );
}

export function EcranEtablissementsClasses() {
  const naviguer = useNavigate();
  const etablissements = useEtatApplication((e) => e.etablissements);
  const classes = useEtatApplication((e) => e.classes);
  const cours = useEtatApplication((e) => e.cours);

  if (etablissements.length === 0) {
    return (
      <div style={pile}>
        <h1>Établissements et classes</h1>
        <Bloc>
          <Vide
            titre="Commencez par votre premier établissement"
            texte="L'assistant de rentrée enchaîne les quatre étapes : établissement, classe, étudiants, cours. Comptez trois minutes."
            action={
              <div style={{ display: "flex", gap: 8, justifyContent: "center" }}>
                <Bouton variante="pri" onClick={() => naviguer("/assistant")}>
                  Lancer l'assistant de rentrée
                </Bouton>
                <Bouton onClick={() => naviguer("/etablissements/nouveau")}>Créer seulement l'établissement</Bouton>
              </div>
            }
          />
        </Bloc>
      </div>
    );
  }

  return (
    <div style={pile}>
      <h1>Établissements et classes</h1>
      <div className="duo">
        <div style={pile}>
          {etablissements.map((e) => (
            <PanneauEtablissement
              key={e.id}
              etablissement={e}
              classes={classes.filter((c) => c.etablissementId === e.id)}
            />
          ))}
          <Bouton taille="bloc-large" onClick={() => naviguer("/etablissements/nouveau")}>
            Ajouter un établissement
          </Bouton>
        </div>
        <div style={{ ...pile, position: "sticky", top: 16 }}>
          <Bloc titre="Listes d'étudiants">
            <p className="note" style={{ marginTop: 0 }}>
              Une classe se saisit une fois. Elle sert à tous les cours que vous lui donnez, et se duplique d'un
              semestre à l'autre.
            </p>
            <div style={{ display: "grid", gap: 8 }}>
              <Bouton variante="pri" taille="bloc-large" onClick={() => naviguer("/assistant")}>
                Assistant de rentrée
              </Bouton>
              <Bouton taille="bloc-large" onClick={() => naviguer("/cours/nouveau")}>
                Nouveau cours
              </Bouton>
            </div>
          </Bloc>
          <CoursDuSemestre cours={cours} classes={classes} />
        </div>
      </div>
    </div>
  );
}
