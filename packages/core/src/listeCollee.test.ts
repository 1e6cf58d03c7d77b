import { describe, expect, it } from "vitest";
import { analyserLigne, analyserListe, bilanListe, capitaliser, estEnCapitales, lignesRetenues } from "./listeCollee";
import type { OrdreNoms } from "./listeCollee";

describe("estEnCapitales", () => {
  it.each([
    ["MARTIN", true],
    ["L", true],
    ["O\u2019NEIL-SMITH", true],
    ["D'ARC", true],
    ["ÉLODIE", true],
    ["ÀÖØÞ", true],
    ["Martin", false],
    ["martin", false],
    ["-MARTIN", false],
    ["'A", false],
    ["A\u00D7B", false],
    ["\u00D7", false],
    // Capitals of any script, an accent written apart included.
    ["ŒUVRE", true],
    ["YŸ", true],
    ["LEFE\u0300VRE", true],
    ["E\u0300", true],
    ["\u0130SMA\u0130L", true],
    ["YILMAZ", true],
    ["NGUY\u1EC4N", true],
    ["\u03A0\u0391\u03A0\u0391\u0394\u039F\u03A0\u039F\u03A5\u039B\u039F\u03A3", true],
    ["\u015E\u00FCkr\u00FC", false],
    ["e\u0300", false],
    ["\u0645\u062D\u0645\u062F", false],
    ["\u0301E", false],
    ["ß", false],
    ["22B117", false],
    ["B2", false],
    ["M.", false],
    ["", false],
  ])('"%s": %s', (mot, attendu) => {
    expect(estEnCapitales(mot)).toBe(attendu);
  });
});

describe("capitaliser", () => {
  it.each([
    ["MARTIN", "Martin"],
    ["jean-paul", "Jean-Paul"],
    ["o\u2019neil-smith", "O\u2019Neil-Smith"],
    ["D'ARC", "D'Arc"],
    ["ÉLODIE", "Élodie"],
    ["22B117", "22b117"],
    ["(ab", "(ab"],
    ["a.b", "A.b"],
    ["anne\u00A0marie", "Anne\u00A0Marie"],
    ["LEFE\u0300VRE", "Lef\u00E8vre"],
    ["He\u0301le\u0300ne", "H\u00E9l\u00E8ne"],
    // The Turkish capitals: no dot left over the small i.
    ["\u0130SMA\u0130L", "\u0130smail"],
    ["\u0130smail", "\u0130smail"],
    ["I\u0307SMAI\u0307L", "\u0130smail"],
    ["i\u0307smai\u0307l", "\u0130smail"],
    ["YILMAZ", "Yilmaz"],
    ["\u015E\u00DCKR\u00DC", "\u015E\u00FCkr\u00FC"],
    ["NGUY\u1EC4N", "Nguy\u1EC5n"],
    // The final sigma is told from the inner one.
    [
      "\u03A0\u0391\u03A0\u0391\u0394\u039F\u03A0\u039F\u03A5\u039B\u039F\u03A3",
      "\u03A0\u03B1\u03C0\u03B1\u03B4\u03BF\u03C0\u03BF\u03C5\u03BB\u03BF\u03C2",
    ],
    ["\u0645\u062D\u0645\u062F", "\u0645\u062D\u0645\u062F"],
    ["\u{1F600}", "\u{1F600}"],
    ["", ""],
  ])('"%s" gives "%s"', (mot, attendu) => {
    expect(capitaliser(mot)).toBe(attendu);
  });
});

describe("analyserLigne", () => {
  it.each<[string, OrdreNoms, string, string, string]>([
    ["1. MARTIN Léa [INF/23-07]", "nom-prenom", "Martin", "Léa", "INF/23-07"],
    ["Hugo BERNARD", "nom-prenom", "Bernard", "Hugo", ""],
    ["DURAND Jean-Paul", "nom-prenom", "Durand", "Jean-Paul", ""],
    ["DE LA TOUR Anne Marie", "nom-prenom", "De La Tour", "Anne Marie", ""],
    ["Anne Marie DE LA TOUR", "nom-prenom", "De La Tour", "Anne Marie", ""],
    ["12) O\u2019NEIL-SMITH sarah", "nom-prenom", "O\u2019Neil-Smith", "Sarah", ""],
    ["martin léa", "nom-prenom", "Martin", "Léa", ""],
    ["MARTIN LÉA", "nom-prenom", "Martin", "Léa", ""],
    ["martin léa", "prenom-nom", "Léa", "Martin", ""],
    ["MARTIN LÉA", "prenom-nom", "Léa", "Martin", ""],
    ["Léa MARTIN", "prenom-nom", "Léa", "Martin", ""],
    ["MARTIN;Léa;22B117", "nom-prenom", "Martin", "Léa 22b117", ""],
    ["1234. MARTIN Léa", "nom-prenom", "1234.", "Martin Léa", ""],
    ["BERNARD", "nom-prenom", "Bernard", "", ""],
    ["BERNARD", "prenom-nom", "Bernard", "", ""],
    ["MARTIN Léa (ab cd)", "nom-prenom", "Martin", "Léa (ab Cd)", ""],
    // Capitals only inside: the first word is the surname.
    ["Léa MARTIN Paul", "nom-prenom", "Léa", "Martin Paul", ""],
    // Tabs and commas, as from a spreadsheet or a CSV line.
    ["MARTIN\tLéa\t(22B117)", "nom-prenom", "Martin", "Léa", "22B117"],
    ["MARTIN, Léa , [22-117)", "nom-prenom", "Martin", "Léa", "22-117"],
    ["  3 - PETIT\u00A0Chloé  ", "nom-prenom", "Petit", "Chloé", ""],
    ["07 \u2013 PETIT Chloé", "nom-prenom", "Petit", "Chloé", ""],
    ["7:PETIT Chloé", "nom-prenom", "Petit", "Chloé", ""],
    ["12 PETIT Chloé", "nom-prenom", "12", "Petit Chloé", ""],
    ["PETIT Chloé (A)", "nom-prenom", "Petit", "Chloé (a)", ""],
    ["PETIT Chloé (Aé12)", "nom-prenom", "Petit", "Chloé (aé12)", ""],
    ["PETIT Chloé (A1) suite", "nom-prenom", "Petit", "Chloé (a1) Suite", ""],
    ["PETIT Chloé\r", "nom-prenom", "Petit", "Chloé", ""],
    ["\u0085PETIT Chloé\u0085", "nom-prenom", "Petit", "Chloé", ""],
    // Text copied from a PDF or a web page: accents apart, invisible marks.
    ["LEFE\u0300VRE\tHe\u0301le\u0300ne", "nom-prenom", "Lef\u00E8vre", "H\u00E9l\u00E8ne", ""],
    ["\u00C9lodie B\u00C9RANGER", "nom-prenom", "B\u00E9ranger", "\u00C9lodie", ""],
    ["E\u0301lodie BE\u0301RANGER", "nom-prenom", "B\u00E9ranger", "\u00C9lodie", ""],
    ["YILMAZ\t\u015E\u00FCkr\u00FC \u0130smail", "nom-prenom", "Yilmaz", "\u015E\u00FCkr\u00FC \u0130smail", ""],
    ["Th\u1ECB Minh NGUY\u1EC4N", "nom-prenom", "Nguy\u1EC5n", "Th\u1ECB Minh", ""],
    [
      "\u03A0\u0391\u03A0\u0391\u0394\u039F\u03A0\u039F\u03A5\u039B\u039F\u03A3 \u039D\u03AF\u03BA\u03BF\u03C2",
      "nom-prenom",
      "\u03A0\u03B1\u03C0\u03B1\u03B4\u03BF\u03C0\u03BF\u03C5\u03BB\u03BF\u03C2",
      "\u039D\u03AF\u03BA\u03BF\u03C2",
      "",
    ],
    [
      "\u0627\u0644\u0645\u0635\u0631\u064A\t\u0645\u062D\u0645\u062F",
      "nom-prenom",
      "\u0627\u0644\u0645\u0635\u0631\u064A",
      "\u0645\u062D\u0645\u062F",
      "",
    ],
    ["SOW A\u00EFcha \u{1F600}", "nom-prenom", "Sow", "A\u00EFcha \u{1F600}", ""],
    ["\uFEFFmartin\tpaul", "nom-prenom", "Martin", "Paul", ""],
    ["\uFEFF1. MARTIN L\u00E9a (\u200BL2-01\u200B)", "nom-prenom", "Martin", "L\u00E9a", "L2-01"],
    ["MARTIN\u200B\t\u200BL\u00E9a\u200B", "nom-prenom", "Martin", "L\u00E9a", ""],
    ["MARTIN\t\u200B\tL\u00E9a", "nom-prenom", "Martin", "L\u00E9a", ""],
    // Inside a word, an invisible character is the name's own.
    ["MAR\u200CTIN L\u00E9a", "nom-prenom", "Mar\u200Ctin", "L\u00E9a", ""],
    ["WOLFESCHLEGELSTEINHAUSENBERGERDORFF Hubert", "nom-prenom", "Wolfeschlegelsteinhausenbergerdorff", "Hubert", ""],
    ["<b>x</b> PAUL", "nom-prenom", "Paul", "<b>x</b>", ""],
    ["=1+2 Paul", "nom-prenom", "=1+2", "Paul", ""],
  ])("%s (%s)", (ligne, ordre, nom, prenom, matricule) => {
    expect(analyserLigne(ligne, ordre)).toEqual({ nom, prenom, matricule, brut: ligne });
  });

  it.each(["", "   ", "\t", "\u00A0\u202F", "1.", " 12) ", "[AB12]", ";,;", "\uFEFF", "\u200B\t\u2060"])(
    "%j holds no name",
    (ligne) => {
      expect(analyserLigne(ligne, "nom-prenom")).toBeNull();
    },
  );
});

describe("analyserListe", () => {
  it("keeps line indexes across blank lines and CRLF, with no row for a final line feed", () => {
    const texte = "MARTIN Léa\r\n\r\n   \nBERNARD Hugo\n";
    const lignes = analyserListe(texte);
    expect(lignes.map((l) => [l.cle, l.nom, l.prenom, l.doublon])).toEqual([
      [0, "Martin", "Léa", false],
      [3, "Bernard", "Hugo", false],
    ]);
    expect(lignes[0]?.brut).toBe("MARTIN Léa");
  });

  it("does not end a line at a lone carriage return", () => {
    const lignes = analyserListe("MARTIN Léa\rBERNARD Hugo");
    expect(lignes).toHaveLength(1);
    expect(lignes[0]).toMatchObject({ nom: "Martin", prenom: "Léa Bernard Hugo" });
  });

  it("flags existing students and repeats in the paste", () => {
    const existants = [
      { nom: "Martin", prenom: "Léa" },
      { nom: "Petit", prenom: "Chloé" },
    ];
    const lignes = analyserListe(
      ["MARTIN Léa", "DURAND Paul", "Martin Léa", "DURAND Paul", "Elodie ROUX", "Élodie ROUX", "PETIT  Chloé"].join(
        "\n",
      ),
      "nom-prenom",
      existants,
    );
    expect(lignes.map((l) => l.doublon)).toEqual([true, false, true, true, false, false, true]);
  });

  it("compares keys with white space runs folded and case ignored", () => {
    const existants = [{ nom: "De  La\u00A0Tour", prenom: "Anne " }];
    const lignes = analyserListe("DE LA TOUR Anne\nDE LA TOUR Annie", "nom-prenom", existants);
    expect(lignes.map((l) => l.doublon)).toEqual([true, false]);
  });

  it("flags the same name pasted or stored in another Unicode form", () => {
    const existants = [{ nom: "Lefe\u0300vre", prenom: "He\u0301le\u0300ne" }];
    const lignes = analyserListe(
      [
        "LEF\u00C8VRE H\u00E9l\u00E8ne",
        "\u00C9lodie B\u00C9RANGER",
        "E\u0301lodie BE\u0301RANGER",
        "\uFEFFB\u00C9RANGER \u00C9lodie",
      ].join("\n"),
      "nom-prenom",
      existants,
    );
    expect(lignes.map((l) => [l.nom, l.prenom, l.doublon])).toEqual([
      ["Lef\u00E8vre", "H\u00E9l\u00E8ne", true],
      ["B\u00E9ranger", "\u00C9lodie", false],
      ["B\u00E9ranger", "\u00C9lodie", true],
      ["B\u00E9ranger", "\u00C9lodie", true],
    ]);
    expect(lignes[2]?.brut).toBe("E\u0301lodie BE\u0301RANGER");
  });

  it("exchanges the parts with the order option", () => {
    const [ligne] = analyserListe("Léa Martin", "prenom-nom");
    expect(ligne).toMatchObject({ nom: "Martin", prenom: "Léa" });
  });
});

describe("bilanListe and lignesRetenues", () => {
  const lignes = analyserListe(["MARTIN Léa", "BERNARD", "MARTIN Léa", "", "DURAND Paul", "ROUX"].join("\n"));

  it.each<[string, number[], { retenus: number; doublons: number; ignores: number; sansPrenom: number }, number[]]>([
    ["nothing set aside", [], { retenus: 4, doublons: 1, ignores: 0, sansPrenom: 2 }, [0, 1, 4, 5]],
    ["two set aside", [1, 4], { retenus: 2, doublons: 1, ignores: 2, sansPrenom: 1 }, [0, 5]],
    [
      "a duplicate set aside counts only as a duplicate",
      [2],
      { retenus: 4, doublons: 1, ignores: 0, sansPrenom: 2 },
      [0, 1, 4, 5],
    ],
    [
      "an empty line's index set aside changes nothing",
      [3],
      { retenus: 4, doublons: 1, ignores: 0, sansPrenom: 2 },
      [0, 1, 4, 5],
    ],
  ])("%s", (_cas, exclues, bilan, retenues) => {
    expect(bilanListe(lignes, new Set(exclues))).toEqual(bilan);
    expect(lignesRetenues(lignes, new Set(exclues)).map((l) => l.cle)).toEqual(retenues);
  });

  it("defaults to nothing set aside", () => {
    expect(bilanListe(lignes)).toEqual(bilanListe(lignes, new Set()));
    expect(lignesRetenues(lignes)).toHaveLength(4);
  });
});
