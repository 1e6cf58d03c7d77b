import { remplacerHorloge } from "@velmor/core/horloge";
import type { PackSeance } from "@velmor/core/packs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { utiliserPilote } from "../../test/pilote";
import type { BaseDonnees } from "../BaseDonnees";
import {
  baseMigree,
  classeDeTest,
  compter,
  coursDeTest,
  etablissementDeTest,
  etudiantsDeTest,
  seanceDeTest,
} from "../../test/donnees/baseDeTest";

const pilote = utiliserPilote();
const packId = "5d1c7e0a-2b4f-4c1e-9a3d-0f6b8e2c4a71";

beforeAll(() => remplacerHorloge(() => new Date("2031-01-01T23:30:00Z")));
afterAll(() => remplacerHorloge(null));

async function fichier() {
  const ouverte = await baseMigree(pilote);
  const classe = await classeDeTest(ouverte.depots, await etablissementDeTest(ouverte.depots));
  const ids = await etudiantsDeTest(ouverte.depots, classe, ["A", "B", "C"]);
  const cours = await coursDeTest(ouverte.depots, classe);
  const autreCours = await coursDeTest(ouverte.depots, classe, "Autre");
  return { ...ouverte, classe, ids, cours, autreCours };
}

function pack(coursId: number, autres: Record<string, unknown> = {}): PackSeance {
  return {
    type: "velmor.seance",
    version: 1,
    packId,
    coursId,
    matiere: "Réseaux",
    date: "2025-10-06",
    heureDebut: "08:00",
    heureFin: "10:00",
    chapitreId: null,
    methode: "TD",
    contenu: "Routage",
    travailDonne: "Ex 3",
    presences: [],
    evenements: [],
    ...autres,
  } as PackSeance;
}

const tablesEcrites = ["seance", "presence", "evenement", "import_log"];
const etat = (base: BaseDonnees) => Promise.all(tablesEcrites.map((t) => compter(base, t)));

describe("importerSeance", () => {
  it("writes the session, its attendance marks and its bonuses dated on the session's day, then the log", async () => {
    const { depots, base, ids, cours } = await fichier();
    const [a = 0, b = 0] = ids;
    const resultat = await depots.imports.importerSeance(
      pack(cours, {
        presences: [
          { etudiantId: a, statut: "present" },
          { etudiantId: b, statut: "retard" },
        ],
        evenements: [
          { etudiantId: a, valeur: 0.5, motif: "" },
          { etudiantId: b, valeur: -0.25, motif: "Retard" },
        ],
      }),
    );
    expect(resultat).toEqual({ statut: "importee", seanceId: packId, coursId: cours });
    expect(await depots.seances.obtenir(packId)).toEqual({
      id: packId,
      coursId: cours,
      date: "2025-10-06",
      heureDebut: "08:00",
      heureFin: "10:00",
      chapitreId: null,
      methode: "TD",
      contenu: "Routage",
      objectifs: "",
      supports: "",
      travailDonne: "Ex 3",
      echeance: null,
      observations: "",
      statut: "brouillon",
      origine: "mobile",
    });
    expect(await depots.presences.parSeance(packId)).toEqual(
      new Map([
        [a, "present"],
        [b, "retard"],
      ]),
    );
    const evenements = await depots.evenements.listerParCours(cours);
    expect(evenements.map((e) => [e.etudiantId, e.valeur, e.motif, e.date, e.seanceId])).toEqual([
      [b, -0.25, "Retard", "2025-10-06", packId],
      [a, 0.5, "", "2025-10-06", packId],
    ]);
    expect(await base.select("SELECT pack_id, date_import FROM import_log")).toEqual([
      { pack_id: packId, date_import: "2031-01-01" },
    ]);
  });

  it("gives `deja` with the stored date and writes nothing, even when the content differs", async () => {
    const { depots, base, ids, cours } = await fichier();
    await depots.imports.importerSeance(pack(cours));
    const avant = await etat(base);
    const resultat = await depots.imports.importerSeance(
      pack(cours, { contenu: "Autre chose", presences: [{ etudiantId: ids[0], statut: "absent" }] }),
    );
    expect(resultat).toEqual({ statut: "deja", dateImport: "2031-01-01" });
    expect(await etat(base)).toEqual(avant);
    expect((await depots.seances.obtenir(packId))?.contenu).toBe("Routage");
  });

  it.each<[string, Record<string, unknown>, string]>([
    ["named", { matiere: "Chimie" }, "Chimie"],
    ["missing", { matiere: undefined }, ""],
  ])("gives `cours-inconnu` for a course missing from the file, subject %s", async (_, autres, matiere) => {
    const { depots, base } = await fichier();
    expect(await depots.imports.importerSeance(pack(404, autres))).toEqual({ statut: "cours-inconnu", matiere });
    expect(await etat(base)).toEqual([0, 0, 0, 0]);
  });

  it("keeps a chapter of the course and drops one of another course", async () => {
    const { depots, cours, autreCours } = await fichier();
    await depots.chapitres.remplacer(cours, [{ id: null, titre: "Ici", heuresPrevues: 1 }]);
    await depots.chapitres.remplacer(autreCours, [{ id: null, titre: "Ailleurs", heuresPrevues: 1 }]);
    const [ici] = await depots.chapitres.listerParCours(cours);
    const [ailleurs] = await depots.chapitres.listerParCours(autreCours);
    await depots.imports.importerSeance(pack(cours, { chapitreId: ailleurs?.id }));
    expect((await depots.seances.obtenir(packId))?.chapitreId).toBeNull();
    await depots.imports.importerSeance(pack(cours, { packId: "second-pack-0002", chapitreId: ici?.id }));
    expect((await depots.seances.obtenir("second-pack-0002"))?.chapitreId).toBe(ici?.id);
  });

  it("without marks or bonuses, writes the session without touching the others and logs the pack", async () => {
    const { depots, base, ids, cours } = await fichier();
    const autre = await seanceDeTest(depots, cours);
    await depots.presences.enregistrerAppel(autre, [{ etudiantId: ids[0] ?? 0, statut: "absent" }]);
    await depots.evenements.creer({
      coursId: cours,
      etudiantId: ids[0] ?? 0,
      seanceId: autre,
      valeur: 1,
      motif: "",
      date: "2025-10-01",
    });
    await depots.imports.importerSeance(pack(cours));
    expect(await etat(base)).toEqual([2, 1, 1, 1]);
  });

  it("gives missing or null texts their default values", async () => {
    const { depots, cours } = await fichier();
    await depots.imports.importerSeance(pack(cours, { methode: undefined, contenu: null, travailDonne: undefined }));
    expect(await depots.seances.obtenir(packId)).toMatchObject({ methode: "CM", contenu: "", travailDonne: "" });
  });

  it("resumes an interrupted import without doubling anything", async () => {
    const { depots, base, ids, cours } = await fichier();
    const [a = 0, b = 0, c = 0] = ids;
    // What a first attempt stopped before the journal leaves, edited since.
    await base.execute(
      "INSERT INTO seance (id, cours_id, date, heure_debut, heure_fin, objectifs, echeance, statut, origine) " +
        "VALUES (?, ?, '2025-10-06', '08:00', '10:00', 'Édités', '2025-10-20', 'complete', 'mobile')",
      [packId, cours],
    );
    await base.execute(
      "INSERT INTO presence (seance_id, etudiant_id, statut) VALUES (?, ?, 'absent'), (?, ?, 'absent')",
      [packId, a, packId, c],
    );
    await base.execute(
      "INSERT INTO evenement (cours_id, etudiant_id, seance_id, valeur, motif, date) VALUES (?, ?, ?, 0.5, '', '2025-10-06')",
      [cours, a, packId],
    );
    const lePack = pack(cours, {
      presences: [
        { etudiantId: a, statut: "present" },
        { etudiantId: b, statut: "justifie" },
      ],
      evenements: [{ etudiantId: a, valeur: 0.5, motif: "" }],
    });

    expect(await depots.imports.importerSeance(lePack)).toMatchObject({ statut: "importee" });

    expect(await depots.seances.obtenir(packId)).toMatchObject({ objectifs: "", echeance: null, statut: "brouillon" });
    expect(await depots.presences.parSeance(packId)).toEqual(
      new Map([
        [a, "present"],
        [b, "justifie"],
        [c, "absent"],
      ]),
    );
    expect((await depots.evenements.listerParCours(cours)).map((e) => [e.etudiantId, e.valeur])).toEqual([[a, 0.5]]);
    expect(await depots.imports.importerSeance(lePack)).toEqual({ statut: "deja", dateImport: "2031-01-01" });
  });
});

describe("`importerSeance`, very long lists", () => {
  it("42 000 bonuses are all written, with the session and the log, and a second delivery writes nothing", async () => {
    const { depots, base, ids, cours } = await fichier();
    const evenements = Array.from({ length: 42_000 }, (_, i) => ({
      etudiantId: ids[i % 3],
      valeur: 0.25,
      motif: `n${i}`,
    }));
    const presences = ids.map((etudiantId) => ({ etudiantId, statut: "present" }));
    expect(await depots.imports.importerSeance(pack(cours, { presences, evenements }))).toEqual({
      statut: "importee",
      seanceId: packId,
      coursId: cours,
    });
    expect(await etat(base)).toEqual([1, 3, 42_000, 1]);
    const [ecrits] = await base.select<{ n: number; total: number }>(
      "SELECT COUNT(DISTINCT motif) AS n, SUM(valeur) AS total FROM evenement WHERE seance_id = ? AND date = '2025-10-06'",
      [packId],
    );
    expect(ecrits).toMatchObject({ n: 42_000, total: 10_500 });
    expect((await depots.imports.importerSeance(pack(cours, { presences, evenements }))).statut).toBe("deja");
    expect(await etat(base)).toEqual([1, 3, 42_000, 1]);
  });

  it("300 000 unknown students in the bonuses: refused without writing, without going over the limit on bound values", async () => {
    const { depots, base, cours } = await fichier();
    const evenements = Array.from({ length: 300_000 }, (_, i) => ({ etudiantId: 100_000 + i, valeur: 1, motif: "" }));
    await expect(depots.imports.importerSeance(pack(cours, { evenements }))).rejects.toThrow(
      "Ce pack de séance est refusé : 300000 étudiant(s) du pack introuvable(s) sur ce poste. Rien n'a été écrit.",
    );
    expect(await etat(base)).toEqual([0, 0, 0, 0]);
  });
});

describe("`importerSeance` refuses before any write", () => {
  const refus = (raison: string) => `Ce pack de séance est refusé : ${raison}. Rien n'a été écrit.`;

  it.each<[string, (ids: number[]) => Record<string, unknown>, string]>([
    ["a date in French format", () => ({ date: "06/10/2025" }), "la date « 06/10/2025 » n'est pas une date AAAA-MM-JJ"],
    [
      "a date that does not exist",
      () => ({ date: "2025-02-29" }),
      "la date « 2025-02-29 » n'est pas une date AAAA-MM-JJ",
    ],
    ["a time without its leading zero", () => ({ heureDebut: "8:00" }), "l'heure « 8:00 » n'est pas une heure HH:MM"],
    ["an end time outside the day", () => ({ heureFin: "24:00" }), "l'heure « 24:00 » n'est pas une heure HH:MM"],
    [
      "an unknown student in the roll call",
      (ids) => ({
        presences: [
          { etudiantId: ids[0], statut: "present" },
          { etudiantId: 9001, statut: "absent" },
        ],
      }),
      "1 étudiant(s) du pack introuvable(s) sur ce poste",
    ],
    [
      "unknown students in the bonuses",
      () => ({
        evenements: [
          { etudiantId: 9001, valeur: 1, motif: "" },
          { etudiantId: 9002, valeur: 1, motif: "" },
        ],
      }),
      "2 étudiant(s) du pack introuvable(s) sur ce poste",
    ],
    ...(
      [
        ["without a reason", { valeur: 1 }],
        ["with a text value", { valeur: "1", motif: "" }],
        ["with a null value", { valeur: null, motif: "" }],
        ["with a text id", { valeur: 1, motif: "", etudiantId: "1" }],
      ] as const
    ).map(([cas, evenement]): [string, (ids: number[]) => Record<string, unknown>, string] => [
      `a bonus ${cas}`,
      (ids) => ({ evenements: [{ etudiantId: ids[0], ...evenement }] }),
      "un bonus ou malus n'a pas d'étudiant, de valeur ou de motif valable",
    ]),
    [
      "a bonus that is not an object",
      () => ({ evenements: [null] }),
      "un bonus ou malus n'a pas d'étudiant, de valeur ou de motif valable",
    ],
    ["a method that is not a text", () => ({ methode: 3 }), "le champ « methode » n'est pas un texte"],
    [
      "90 000 attendance marks for three students",
      (ids) => ({
        presences: Array.from({ length: 90_000 }, (_, i) => ({ etudiantId: ids[i % 3], statut: "present" })),
      }),
      "il compte 90000 présences pour 3 étudiants",
    ],
    [
      "a student marked twice",
      (ids) => ({ presences: [ids[0], ids[0]].map((etudiantId) => ({ etudiantId, statut: "absent" })) }),
      "il compte 2 présences pour 1 étudiant",
    ],
    [
      "an id holding half a character",
      () => ({ packId: "5d1c7e0a-\ud800-4c1e-9a3d-0f6b8e2c4a71" }),
      "son identifiant contient un caractère illisible",
    ],
    [
      "an id ending on half a character",
      () => ({ packId: "5d1c7e0a-2b4f-4c1e-9a3d-0f6b8e2c4a7\udc00" }),
      "son identifiant contient un caractère illisible",
    ],
  ])("%s", async (_, autres, raison) => {
    const { depots, base, ids, cours } = await fichier();
    await expect(depots.imports.importerSeance(pack(cours, autres(ids)))).rejects.toThrow(refus(raison));
    expect(await etat(base)).toEqual([0, 0, 0, 0]);
  });

  it("a session entered on this computer cannot be replaced by a pack with the same id", async () => {
    const { depots, base, ids, cours } = await fichier();
    const seance = await seanceDeTest(depots, cours, { contenu: "Fait au bureau" });
    await depots.presences.enregistrerAppel(seance, [{ etudiantId: ids[0] ?? 0, statut: "present" }]);
    const avant = await etat(base);
    await expect(
      depots.imports.importerSeance(
        pack(cours, { packId: seance, presences: [{ etudiantId: ids[0], statut: "absent" }] }),
      ),
    ).rejects.toThrow(refus("son identifiant est celui d'une séance saisie sur ce poste"));
    expect(await etat(base)).toEqual(avant);
    expect(await depots.seances.obtenir(seance)).toMatchObject({ contenu: "Fait au bureau", origine: "desktop" });
    expect(await depots.presences.parSeance(seance)).toEqual(new Map([[ids[0], "present"]]));
  });

  it("a phone session of another course does not change course", async () => {
    const { depots, base, cours, autreCours } = await fichier();
    await base.execute(
      "INSERT INTO seance (id, cours_id, date, heure_debut, heure_fin, statut, origine) " +
        "VALUES (?, ?, '2025-10-06', '08:00', '10:00', 'brouillon', 'mobile')",
      [packId, autreCours],
    );
    await expect(depots.imports.importerSeance(pack(cours))).rejects.toThrow(
      refus("son identifiant est celui d'une séance d'un autre cours"),
    );
    expect((await depots.seances.obtenir(packId))?.coursId).toBe(autreCours);
    expect(await compter(base, "import_log")).toBe(0);
  });
});
