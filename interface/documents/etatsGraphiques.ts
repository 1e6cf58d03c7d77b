// The PDF library sets the colour, opacity and line style again before
// every text and every rule it draws, though they seldom change: half the
// bytes of a long document's pages. Here its document class skips a setting
// that the page's graphics state already holds, so the drawing is the same
// with fewer operators to write and pack. The state is the page's, saved
// and restored with it (q and Q).

type Methode = (this: DocumentPdfKit, ...args: unknown[]) => unknown;

interface DocumentPdfKit {
  page: object;
  _fillColor?: unknown;
  [nom: string]: unknown;
}

interface Etat {
  page: object | null;
  // What each setting last wrote, by the setting's name.
  valeurs: Map<string, string>;
  pile: Map<string, string>[];
}

const etats = new WeakMap<object, Etat>();

function etatDe(document: DocumentPdfKit): Etat {
  let etat = etats.get(document);
  if (!etat) {
    etat = { page: null, valeurs: new Map(), pile: [] };
    etats.set(document, etat);
  }
  // A new page starts from the default state.
  if (etat.page !== document.page) {
    etat.page = document.page;
    etat.valeurs = new Map();
    etat.pile = [];
  }
  return etat;
}

// A setting's value as a key; null for a gradient or a pattern, never skipped.
function cle(valeur: unknown): string | null {
  if (typeof valeur === "string" || typeof valeur === "number") return String(valeur);
  if (Array.isArray(valeur) && valeur.every((v) => typeof v === "number")) return valeur.join(" ");
  return null;
}

let allegees = false;

// `document`: a document of the library, to reach its class.
export function allegerEtats(document: object): void {
  if (allegees) return;
  allegees = true;
  const prototype = Object.getPrototypeOf(document) as Record<string, Methode>;
  const remplacer = (nom: string, nouvelle: (original: Methode) => Methode) => {
    const original = prototype[nom];
    if (typeof original === "function") prototype[nom] = nouvelle(original);
  };

  // A colour and, when given, its opacity ("ca" for the fill, "CA" for the stroke).
  const couleur = (nom: string, opacite: string) =>
    remplacer(
      nom,
      (original) =>
        function (this: DocumentPdfKit, ...args) {
          const { valeurs } = etatDe(this);
          const [valeur, alpha] = args;
          const k = cle(valeur);
          const memeAlpha = alpha === undefined || alpha === null || valeurs.get(opacite) === cle(alpha);
          if (k !== null && valeurs.get(nom) === k && memeAlpha) {
            if (nom === "fillColor") this._fillColor = [valeur, alpha];
            return this;
          }
          const r = original.apply(this, args);
          if (k === null) etatDe(this).valeurs.delete(nom);
          else etatDe(this).valeurs.set(nom, k);
          return r;
        },
    );
  couleur("fillColor", "ca");
  couleur("strokeColor", "CA");

  const opacites = (nom: string, ca: boolean, CA: boolean) =>
    remplacer(
      nom,
      (original) =>
        function (this: DocumentPdfKit, ...args) {
          const [valeur] = args;
          if (valeur === undefined || valeur === null) return original.apply(this, args);
          const { valeurs } = etatDe(this);
          const k = cle(valeur)!;
          if ((!ca || valeurs.get("ca") === k) && (!CA || valeurs.get("CA") === k)) return this;
          const r = original.apply(this, args);
          if (ca) etatDe(this).valeurs.set("ca", k);
          if (CA) etatDe(this).valeurs.set("CA", k);
          return r;
        },
    );
  opacites("opacity", true, true);
  opacites("fillOpacity", true, false);
  opacites("strokeOpacity", false, true);

  // Line width, cap, join and dash: "undash" and "dash" set the same one.
  for (const [nom, reglage] of [
    ["lineWidth", "w"],
    ["lineCap", "J"],
    ["lineJoin", "j"],
    ["dash", "d"],
    ["undash", "d"],
  ] as const) {
    remplacer(
      nom,
      (original) =>
        function (this: DocumentPdfKit, ...args) {
          const k = `${nom} ${JSON.stringify(args)}`;
          if (etatDe(this).valeurs.get(reglage) === k) return this;
          const r = original.apply(this, args);
          etatDe(this).valeurs.set(reglage, k);
          return r;
        },
    );
  }

  remplacer(
    "save",
    (original) =>
      function (this: DocumentPdfKit, ...args) {
        const etat = etatDe(this);
        etat.pile.push(new Map(etat.valeurs));
        return original.apply(this, args);
      },
  );
  remplacer(
    "restore",
    (original) =>
      function (this: DocumentPdfKit, ...args) {
        const etat = etatDe(this);
        etat.valeurs = etat.pile.pop() ?? new Map();
        return original.apply(this, args);
      },
  );
}
