import { decoderPack, encoderPack, estPackSeance } from "@velmor/core/packs";
import type { PackSeance } from "@velmor/core/packs";
import { describe, expect, it } from "vitest";
import { baseMigree, classeDeTest, coursDeTest, etablissementDeTest, seanceDeTest } from "../test/donnees/baseDeTest";
import { invisibles } from "../test/donnees/nomsDifficiles";
import { utiliserPilote } from "../test/pilote";
import type { Depots } from "./creerDepots";
import { textesNormalises } from "./textesNormalises";

const pilote = utiliserPilote();

// As copied: a byte-order mark, accents apart, a zero-width space at the end.
const copie = (texte: string) => `\uFEFF${texte.normalize("NFD")}\u200B`;
const decompose = "\u00C9l\u00E8ve \u0130smail \u00B7 Nguy\u1EC5n \u00B7 \u039D\u03AF\u03BA\u03BF\u03C2 \u{1F31F}";

interface Fichier {
  depots: Depots;
  etablissement: number;
  classe: number;
  cours: number;
  seance: string;
  etudiant: number;
}

async function fichier(): Promise<Fichier & { select: (sql: string) => Promise<Record<string, unknown>[]> }> {
  const { base, depots } = await baseMigree(pilote);
  const etablissement = await etablissementDeTest(depots);
  const classe = await classeDeTest(depots, etablissement);
  const cours = await coursDeTest(depots, classe);
  const seance = await seanceDeTest(depots, cours);
  const [etudiant = 0] = await depots.etudiants.creerPlusieurs(classe, [
    { nom: "Durand", prenom: "Ana", matricule: "", email: "" },
  ]);
  return { depots, etablissement, classe, cours, seance, etudiant, select: (sql) => base.select(sql) };
}

// Each write path of the repositories, given `t` in every text it takes, and
// the statement that reads those texts back from the file.
const ecritures: [string, (f: Fichier, t: string) => Promise<unknown>, string][] = [
  [
    "a new establishment",
    (f, t) => f.depots.etablissements.creer({ nom: t, type: t, ville: t, enteteExport: t, mention: t, contact: t }),
    "SELECT nom, type, ville, entete_export, mention, contact FROM etablissement ORDER BY id DESC LIMIT 1",
  ],
  [
    "an establishment edited",
    (f, t) =>
      f.depots.etablissements.mettreAJour(f.etablissement, {
        nom: t,
        type: t,
        ville: t,
        enteteExport: t,
        mention: t,
        contact: t,
      }),
    "SELECT nom, type, ville, entete_export, mention, contact FROM etablissement",
  ],
  [
    "a new class",
    (f, t) =>
      f.depots.classes.creer({
        etablissementId: f.etablissement,
        libelle: t,
        niveau: t,
        anneeScolaire: t,
        effectifAttendu: 30,
      }),
    "SELECT libelle, niveau, annee_scolaire FROM classe ORDER BY id DESC LIMIT 1",
  ],
  [
    "a class edited",
    (f, t) =>
      f.depots.classes.mettreAJour(f.classe, {
        etablissementId: f.etablissement,
        libelle: t,
        niveau: t,
        anneeScolaire: t,
        effectifAttendu: null,
      }),
    "SELECT libelle, niveau, annee_scolaire FROM classe",
  ],
  [
    "students added",
    (f, t) => f.depots.etudiants.creerPlusieurs(f.classe, [{ nom: t, prenom: t, matricule: t, email: t }]),
    "SELECT nom, prenom, matricule, email FROM etudiant ORDER BY id DESC LIMIT 1",
  ],
  [
    "a student edited",
    (f, t) => f.depots.etudiants.mettreAJour(f.etudiant, { nom: t, prenom: t, matricule: t, email: t }),
    "SELECT nom, prenom, matricule, email FROM etudiant",
  ],
  [
    "a new course and its plan",
    (f, t) =>
      f.depots.cours.creer({
        classeId: f.classe,
        matiere: t,
        semestre: t,
        volumeHorairePrevu: 10,
        parametres: {},
        chapitres: [{ titre: t, heuresPrevues: 2 }],
        inscrireTous: false,
      }),
    "SELECT c.matiere, c.semestre, ch.titre FROM cours c JOIN chapitre ch ON ch.cours_id = c.id",
  ],
  [
    "a plan replaced",
    (f, t) => f.depots.chapitres.remplacer(f.cours, [{ id: null, titre: t, heuresPrevues: 3 }]),
    "SELECT titre FROM chapitre",
  ],
  [
    "a session edited",
    async (f, t) => {
      const seance = await f.depots.seances.obtenir(f.seance);
      await f.depots.seances.mettreAJour(
        f.seance,
        { ...seance!, methode: t, contenu: t, objectifs: t, supports: t, travailDonne: t, observations: t },
        "complete",
      );
    },
    "SELECT methode, contenu, objectifs, supports, travail_donne, observations FROM seance",
  ],
  [
    "an evaluation",
    (f, t) => f.depots.evaluations.creer(f.cours, { libelle: t, type: t, coefficient: 1, bareme: 20 }),
    "SELECT libelle, type FROM evaluation",
  ],
  [
    "a bonus",
    (f, t) =>
      f.depots.evenements.creer({
        coursId: f.cours,
        etudiantId: f.etudiant,
        seanceId: f.seance,
        valeur: 0.5,
        motif: t,
        date: "2025-10-06",
      }),
    "SELECT motif FROM evenement",
  ],
];

describe("the texts the repositories write", () => {
  it.each(ecritures)("%s: composed, without the invisible ends", async (_cas, ecrire, lecture) => {
    const f = await fichier();
    await ecrire(f, copie(decompose));
    const [ligne] = await f.select(lecture);
    const textes = Object.values(ligne!);
    expect(textes.length).toBeGreaterThanOrEqual(1);
    expect(textes).toEqual(textes.map(() => decompose));
  });

  it("leave what the file holds as it is: a class written decomposed, copied into the next year", async () => {
    const { base, depots } = await baseMigree(pilote);
    const etablissement = await etablissementDeTest(depots);
    await base.execute(
      "INSERT INTO classe (etablissement_id, libelle, niveau, annee_scolaire) VALUES (?, ?, ?, '2025-2026')",
      [etablissement, "Pre\u0301pa", "Ann\u00E9e 1".normalize("NFD")],
    );
    const [ancienne] = await base.select<{ id: number }>("SELECT id FROM classe");
    await base.execute(
      "INSERT INTO etudiant (classe_id, numero, nom, prenom, matricule, email) VALUES (?, '01', ?, ?, '', '')",
      [ancienne!.id, "Lefe\u0300vre", "He\u0301le\u0300ne"],
    );
    const nouvelle = await depots.classes.dupliquer(ancienne!.id);
    const copies = await base.select(
      "SELECT c.libelle, c.niveau, e.nom, e.prenom FROM classe c JOIN etudiant e ON e.classe_id = c.id WHERE c.id = ?",
      [nouvelle],
    );
    expect(copies).toEqual([
      { libelle: "Pre\u0301pa", niveau: "Anne\u0301e 1", nom: "Lefe\u0300vre", prenom: "He\u0301le\u0300ne" },
    ]);
  });

  it("leave what is not text, and a text's own inner characters, as they are", () => {
    const valeurs = { id: 3, aucun: null, texte: "a\u200Db", liste: ["e\u0301"] };
    expect(textesNormalises(valeurs)).toEqual(valeurs);
  });

  it("a session pack, through its wire form: its texts and bonus motives composed, its id as sent", async () => {
    const f = await fichier();
    const packId = "pack-e\u0301te\u0301-0001";
    const envoye: PackSeance = {
      type: "velmor.seance",
      version: 1,
      packId,
      coursId: f.cours,
      matiere: "R\u00E9seaux",
      date: "2025-10-06",
      heureDebut: "08:00",
      heureFin: "10:00",
      chapitreId: null,
      methode: copie(decompose),
      contenu: copie("Logique : \u00AC, \u2227, \u2228, \u21D2 ; \u2200 x \u2208 \u2115, \u00E9t\u00E9"),
      travailDonne: copie(decompose),
      presences: [{ etudiantId: f.etudiant, statut: "present" }],
      evenements: [{ etudiantId: f.etudiant, valeur: -1, motif: copie(decompose) }],
    };
    const recu = await decoderPack(await encoderPack(envoye));
    expect(estPackSeance(recu) && recu.contenu).toBe(envoye.contenu);
    if (!estPackSeance(recu)) throw new Error("not a session pack");
    expect((await f.depots.imports.importerSeance(recu)).statut).toBe("importee");
    const [seance] = await f.select(`SELECT id, methode, contenu, travail_donne FROM seance WHERE origine = 'mobile'`);
    expect(seance).toEqual({
      id: packId,
      methode: decompose,
      contenu: "Logique : \u00AC, \u2227, \u2228, \u21D2 ; \u2200 x \u2208 \u2115, \u00E9t\u00E9",
      travail_donne: decompose,
    });
    const motifs = await f.select("SELECT motif FROM evenement");
    expect(motifs).toEqual([{ motif: decompose }]);
    expect(JSON.stringify(seance)).not.toMatch(invisibles);
  });
});
