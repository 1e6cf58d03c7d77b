// Records of the data file that the shared model does not define yet; the
// others come from @velmor/core/modeles.

export interface Etablissement {
  id: number;
  nom: string;
  type: string;
  ville: string;
  logo: null;
  enteteExport: string;
  mention: string;
  contact: string;
}

export interface Classe {
  id: number;
  etablissementId: number;
  libelle: string;
  niveau: string;
  anneeScolaire: string;
  effectifAttendu: number | null;
  archive: boolean;
}

export interface StatistiquesCours {
  seancesTenues: number;
  heuresFaites: number;
  brouillons: number;
}

export interface StatistiquesBase {
  etablissements: number;
  classes: number;
  etudiants: number;
  cours: number;
  seances: number;
}
