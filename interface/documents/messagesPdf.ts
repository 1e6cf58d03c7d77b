// What the PDF worker tells the page about one request.
export type MessageTravailPdf =
  { numero: number; avancement: number } | { numero: number; octets: Uint8Array } | { numero: number; erreur: string };
