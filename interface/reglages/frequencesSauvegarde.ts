// The automatic copy choices, in the order the screen shows them.

export type FrequenceSauvegarde = "fermeture" | "quotidienne" | "jamais";

export const frequencesSauvegarde: readonly { id: FrequenceSauvegarde; lib: string }[] = [
  { id: "fermeture", lib: "À chaque fermeture" },
  { id: "quotidienne", lib: "Une fois par jour" },
  { id: "jamais", lib: "Jamais" },
];

export function estFrequence(valeur: unknown): valeur is FrequenceSauvegarde {
  return frequencesSauvegarde.some((f) => f.id === valeur);
}

const premiereCopie: Readonly<Record<FrequenceSauvegarde, string>> = {
  fermeture: " à la prochaine fermeture",
  quotidienne: " au prochain lancement de la journée",
  jamais: " quand vous cliquerez sur « Copier maintenant »",
};

export function texteAucuneCopie(frequence: FrequenceSauvegarde): string {
  return `Aucune copie pour l'instant. La première sera créée${premiereCopie[frequence]}.`;
}
