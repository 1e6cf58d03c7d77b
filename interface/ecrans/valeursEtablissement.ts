import type { ValeursEtablissement } from "../donnees/depots/DepotEtablissements";
import type { Etablissement } from "@velmor/core/modeles";

export const typesEtablissement = ["École supérieure", "Centre de formation", "Lycée technique", "Université"] as const;

export const etablissementVide: Readonly<ValeursEtablissement> = Object.freeze({
  nom: "",
  type: typesEtablissement[0],
  ville: "",
  enteteExport: "",
  mention: "",
  contact: "",
});

export function valeursDe(e: Etablissement): ValeursEtablissement {
  return {
    nom: e.nom,
    type: e.type,
    ville: e.ville,
    enteteExport: e.enteteExport,
    mention: e.mention,
    contact: e.contact,
  };
}

// Only the name is checked, and written as typed.
export const etablissementValide = (v: ValeursEtablissement) => v.nom.trim().length >= 2;

// Same rule as the header of the exported documents.
export function premiereLigneEntete(v: ValeursEtablissement): string {
  if (v.enteteExport !== "") return v.enteteExport;
  if (v.nom !== "") return v.nom;
  return "Nom de l'établissement";
}
