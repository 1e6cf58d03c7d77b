// Placeholder lists for statements whose number of values varies. Only the
// count of "?" is generated; every value is still bound.

export function marqueurs(nombre: number): string {
  return Array.from({ length: nombre }, () => "?").join(", ");
}

export function groupes(nombre: number, taille: number): string {
  const groupe = `(${marqueurs(taille)})`;
  return Array.from({ length: nombre }, () => groupe).join(", ");
}
