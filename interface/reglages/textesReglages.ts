// The screen's texts built from data, kept out of the components.

import { format } from "date-fns";
import { fr } from "date-fns/locale";
import type { ContenuSauvegarde } from "../donnees/BaseDonnees";
import type { StatistiquesBase } from "../donnees/statistiquesBase";
import { formaterTaille } from "../stockage/taille";
import type { FrequenceSauvegarde } from "./frequencesSauvegarde";

// French plural: 0 and 1 take the singular.
function pluriel(n: number, mot: string): string {
  return `${n} ${mot}${n > 1 ? "s" : ""}`;
}

export function ligneFichier(statistiques: StatistiquesBase, taille: number | null): string {
  const comptes = [
    pluriel(statistiques.etablissements, "établissement"),
    `${statistiques.cours} cours`,
    pluriel(statistiques.etudiants, "étudiant"),
    pluriel(statistiques.seances, "séance"),
  ].join(" · ");
  return taille === null ? comptes : `${formaterTaille(taille)} · ${comptes}`;
}

export function estCopieVide(contenu: ContenuSauvegarde | null | undefined): boolean {
  return !!contenu && contenu.etudiants === 0 && contenu.cours === 0;
}

export function texteContenu(contenu: ContenuSauvegarde): string {
  return `${contenu.etudiants} étud. · ${contenu.cours} cours · ${contenu.seances} séances · ${contenu.notes} notes`;
}

// A copy's modification time, in the machine's own zone.
export function formaterModification(modifie: Date | null): string {
  return modifie === null ? "—" : format(modifie, "d MMM, HH:mm", { locale: fr });
}

// Said by the settings screen once the page is back on the restored copy.
export function texteCopieRestauree(copie: { nom: string; modifie: Date | null }): string {
  return `Copie du ${copie.modifie === null ? copie.nom : formaterModification(copie.modifie)} restaurée.`;
}

export function texteClassesEnregistrees(nombreCours: number): string {
  return (
    `classes.pack enregistré (${nombreCours} cours). Envoyez-le au téléphone — câble, mail à vous-même — ` +
    "puis « Recevoir mes classes » dans l'application mobile."
  );
}

// Route segments built from data: a pack id may hold any character.
export function cheminSeanceImportee(coursId: number, seanceId: string): string {
  return `/cours/${encodeURIComponent(String(coursId))}/seances?sel=${encodeURIComponent(seanceId)}`;
}

const sansCopie: Readonly<Record<FrequenceSauvegarde, string>> = {
  fermeture: "aucune copie ne sera faite à la fermeture",
  quotidienne: "aucune copie ne sera faite au lancement de la journée",
  jamais: "« Copier maintenant » ne pourra pas en faire",
};

// Said in place of the promise of a first copy when none can be written.
export function texteDossierNonEcrivable(dossier: string, frequence: FrequenceSauvegarde): string {
  return (
    `Le dossier des copies (${dossier}) ne peut pas être écrit : ${sansCopie[frequence]}. ` +
    "Rendez-le accessible en écriture, ou déplacez le fichier de données."
  );
}

// The failure of "Copier maintenant" when the probe already refuses.
export function texteCopieImpossible(dossier: string): string {
  return `Le dossier des copies (${dossier}) ne peut pas être écrit : aucune copie n'a été faite.`;
}
