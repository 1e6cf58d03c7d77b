// A file-name stem of letters, digits, ".", "_" and "-". \p{Diacritic} also
// takes signs such as "^", "´" and the middle dot; "œ", "æ", "ø" and "ß" do
// not decompose and fall to "-" like any other character.
export function nomFichier(...parties: string[]): string {
  return parties
    .join("-")
    .normalize("NFD")
    .replace(/\p{Diacritic}/gu, "")
    .replace(/[^A-Za-z0-9._-]+/g, "-")
    .replace(/-+/g, "-")
    .replace(/^-/, "")
    .replace(/-$/, "");
}
