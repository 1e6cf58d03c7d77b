// @vitest-environment jsdom
import { act, cleanup, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { remplacerHorloge } from "@velmor/core/horloge";
import { baseMigree, seanceDeTest } from "../test/donnees/baseDeTest";
import { reinitialiserEtatApplication } from "../fondation/useEtatApplication";
import { utiliserPilote } from "../test/pilote";
import { cheminSeances } from "./chemins";
import {
  afficher,
  bloc,
  bouton,
  coursAvecClasse,
  lieu,
  observerLectures,
  questionSortie,
  quitterSansEnregistrer,
  rester,
} from "../test/seances/seancesDeTest";

const pilote = utiliserPilote();

beforeEach(() => reinitialiserEtatApplication());
afterEach(() => {
  cleanup();
  remplacerHorloge(null);
});

const champ = (nom: string) => screen.getByLabelText(nom) as HTMLInputElement;
const presse = () =>
  Array.from(document.querySelectorAll(".pastilles button[aria-pressed='true']")).map((b) => b.textContent);
const complete = () => bouton("Enregistrer et marquer complète");
const presence = () => bloc("Présence de cette séance");

async function coursPret() {
  const { base, depots } = await baseMigree(pilote);
  const c = await coursAvecClasse(depots, ["Ana", "Ben"], {
    chapitres: [
      { titre: "Adressage", heuresPrevues: 6 },
      { titre: "Routage", heuresPrevues: 9 },
    ],
  });
  const chapitres = (await depots.chapitres.listerParCours(c.cours)).map((ch) => ch.id);
  return { base, depots, ...c, chapitres };
}

async function nouvelle(p: Awaited<ReturnType<typeof coursPret>>) {
  const utilisateur = await afficher(p.depots, `/cours/${p.cours}/seances/nouvelle`);
  await screen.findByRole("option", { name: "2. Routage" });
  return utilisateur;
}

async function edition(p: Awaited<ReturnType<typeof coursPret>>, id: string) {
  const utilisateur = await afficher(p.depots, `/seances/${encodeURIComponent(id)}`);
  await waitFor(() => expect(screen.getByRole("heading", { level: 1 }).textContent).toMatch(/^Séance \d/));
  return utilisateur;
}

describe("EcranFicheSeance when creating", () => {
  it('opens on the local day, 08:00–11:00, as CM, without a chapter; "complète" waits for content', async () => {
    remplacerHorloge(() => new Date(2025, 9, 6, 0, 20));
    const p = await coursPret();
    const utilisateur = await nouvelle(p);
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Nouvelle séance");
    expect(document.querySelector("h1")!.previousElementSibling!.textContent).toBe(
      "IUT Nord \u00b7 L2 Info \u00b7 Réseaux",
    );
    expect(bloc("Nouvelle séance")).toBeTruthy();
    expect([champ("Date").value, champ("Début").value, champ("Fin").value]).toEqual(["2025-10-06", "08:00", "11:00"]);
    expect(presse()).toEqual(["CM"]);
    expect(Array.from(document.querySelectorAll(".pastilles button")).map((b) => b.textContent)).toEqual([
      "CM",
      "TD",
      "TP",
      "Projet",
      "Évaluation",
    ]);
    expect((screen.getByLabelText("Chapitre rattaché") as HTMLSelectElement).value).toBe("");
    expect(screen.getAllByRole("option").map((o) => o.textContent)).toEqual([
      "— aucun —",
      "1. Adressage",
      "2. Routage",
    ]);
    expect(presence().querySelector("p.note")!.textContent).toBe("Enregistrez la séance pour faire l'appel.");
    expect(within(presence()).queryByRole("button")).toBeNull();

    expect([complete().disabled, complete().title]).toEqual([true, "Renseignez le contenu traité"]);
    expect(bouton("Enregistrer comme séance prévue").disabled).toBe(false);
    await utilisateur.type(champ("Contenu traité"), "   ");
    expect(complete().disabled).toBe(true);
    await utilisateur.type(champ("Contenu traité"), "x");
    expect([complete().disabled, complete().title]).toEqual([false, ""]);
  });

  it('"comme séance prévue" saves an empty content, trims the texts and opens the class log on it', async () => {
    const p = await coursPret();
    const utilisateur = await nouvelle(p);
    fireEvent.change(champ("Date"), { target: { value: "2025-10-08" } });
    fireEvent.change(champ("Début"), { target: { value: "14:00" } });
    fireEvent.change(champ("Fin"), { target: { value: "13:00" } });
    await utilisateur.click(bouton("TD"));
    await utilisateur.selectOptions(screen.getByLabelText("Chapitre rattaché"), "2. Routage");
    await utilisateur.type(champ("Objectifs pédagogiques"), "  Comprendre  ");
    await utilisateur.type(champ("Supports et ressources"), " Poly ");
    await utilisateur.type(champ("Travail donné"), "Exercices ");
    await utilisateur.type(champ("Observations"), " RAS");
    await utilisateur.click(bouton("Enregistrer comme séance prévue"));
    await waitFor(() => expect(lieu()).toMatch(new RegExp(`^/cours/${p.cours}/seances\\?sel=`)));

    const [enregistree] = await p.depots.seances.listerParCours(p.cours);
    expect(lieu()).toBe(`/cours/${p.cours}/seances?sel=${enregistree!.id}`);
    expect(enregistree).toEqual({
      id: enregistree!.id,
      coursId: p.cours,
      date: "2025-10-08",
      heureDebut: "14:00",
      heureFin: "13:00",
      chapitreId: p.chapitres[1],
      methode: "TD",
      contenu: "",
      objectifs: "Comprendre",
      supports: "Poly",
      travailDonne: "Exercices",
      echeance: null,
      observations: "RAS",
      statut: "prevue",
      origine: "desktop",
    });
  });

  it('"Enregistrer et marquer complète" creates the session as complete', async () => {
    const p = await coursPret();
    const utilisateur = await nouvelle(p);
    await utilisateur.type(champ("Contenu traité"), "Intro");
    await utilisateur.click(complete());
    await waitFor(() => expect(lieu()).toMatch(/\?sel=/));
    const [s] = await p.depots.seances.listerParCours(p.cours);
    expect([s!.statut, s!.contenu]).toEqual(["complete", "Intro"]);
  });

  it("a content pasted with accents apart and a byte-order mark is stored composed, its symbols whole", async () => {
    const p = await coursPret();
    const utilisateur = await nouvelle(p);
    const contenu =
      "Logique : \u00AC, \u2227, \u2228, \u21D2 ; \u2200 x \u2208 \u2115 \u2014 d\u00E9monstration \u{1F31F}";
    await utilisateur.click(champ("Contenu traité"));
    await utilisateur.paste(`\uFEFF${contenu.normalize("NFD")}\u200B`);
    await utilisateur.click(complete());
    await waitFor(() => expect(lieu()).toMatch(/\?sel=/));
    const [s] = await p.base.select<{ contenu: string }>("SELECT contenu FROM seance");
    expect(s!.contenu).toBe(contenu);
  });

  it("an emptied date cannot be saved", async () => {
    const p = await coursPret();
    const utilisateur = await nouvelle(p);
    await utilisateur.type(champ("Contenu traité"), "Intro");
    fireEvent.change(champ("Date"), { target: { value: "" } });
    for (const b of [complete(), bouton("Enregistrer comme séance prévue")]) {
      expect([b.disabled, b.title]).toEqual([true, "Renseignez la date de la séance"]);
    }
  });

  it('"← Revenir" leads to the class log without saving anything', async () => {
    const p = await coursPret();
    const utilisateur = await nouvelle(p);
    await utilisateur.click(bouton("← Revenir au velmor de texte"));
    expect(lieu()).toBe(`/cours/${p.cours}/seances`);
    expect(await p.depots.seances.listerParCours(p.cours)).toEqual([]);
  });
});

describe("EcranFicheSeance when editing", () => {
  it("the number counts planned sessions; the draft, its values, and its roll call not taken yet", async () => {
    const p = await coursPret();
    await seanceDeTest(p.depots, p.cours, { date: "2025-10-01" }, "prevue");
    await seanceDeTest(p.depots, p.cours, { date: "2025-10-02" }, "complete");
    const id = await seanceDeTest(
      p.depots,
      p.cours,
      { date: "2025-10-03", chapitreId: p.chapitres[0]!, methode: "TP", contenu: "Câblage", echeance: "2025-10-10" },
      "brouillon",
    );
    const utilisateur = await edition(p, id);
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Séance 3");
    expect(presse()).toEqual(["TP"]);
    expect([champ("Date").value, champ("Contenu traité").value, champ("Échéance").value]).toEqual([
      "2025-10-03",
      "Câblage",
      "2025-10-10",
    ]);
    expect((screen.getByLabelText("Chapitre rattaché") as HTMLSelectElement).value).toBe(String(p.chapitres[0]));
    expect(bloc("État de la séance").querySelector(".avis")!.textContent).toBe(
      "Séance en brouillon. Complétez le contenu pour la marquer comme complète.",
    );
    expect(presence().querySelector("p.note")!.textContent).toBe("L'appel n'a pas encore été fait.");
    const appel = within(presence()).getByRole("button", { name: "Faire l'appel" });
    expect(appel.className).toBe("b pri bloc-large");
    await utilisateur.click(appel);
    expect(lieu()).toBe(`/cours/${p.cours}/appel/${id}`);
  });

  it.each([
    ["Enregistrer sans changer l'état", "brouillon"],
    ["Enregistrer et marquer complète", "complete"],
  ] as const)('"%s" leaves the session `%s`', async (nom, statut) => {
    const p = await coursPret();
    const id = await seanceDeTest(p.depots, p.cours, { contenu: "Câblage", echeance: "2025-10-10" }, "brouillon");
    const utilisateur = await edition(p, id);
    fireEvent.change(champ("Échéance"), { target: { value: "" } });
    await utilisateur.clear(champ("Contenu traité"));
    await utilisateur.type(champ("Contenu traité"), " VLAN ");
    await utilisateur.click(bouton(nom));
    await waitFor(() => expect(lieu()).toBe(`/cours/${p.cours}/seances?sel=${id}`));
    const s = await p.depots.seances.obtenir(id);
    expect([s!.statut, s!.contenu, s!.echeance, s!.origine]).toEqual([statut, "VLAN", null, "desktop"]);
  });

  it("a complete session can lose its content without changing state", async () => {
    const p = await coursPret();
    const id = await seanceDeTest(p.depots, p.cours, { contenu: "Câblage" }, "complete");
    const utilisateur = await edition(p, id);
    await utilisateur.clear(champ("Contenu traité"));
    expect(complete().disabled).toBe(true);
    await utilisateur.click(bouton("Enregistrer sans changer l'état"));
    await waitFor(() => expect(lieu()).toMatch(/\?sel=/));
    expect((await p.depots.seances.obtenir(id))!.statut).toBe("complete");
  });

  it("a draft from the phone, with an unknown method, with its roll call", async () => {
    const p = await coursPret();
    const id = await seanceDeTest(p.depots, p.cours, { methode: "Atelier" }, "brouillon");
    await p.base.execute("UPDATE seance SET origine = 'mobile' WHERE id = ?", [id]);
    const [ana, ben] = p.etudiants as [number, number];
    await p.depots.presences.enregistrerAppel(id, [
      { etudiantId: ana, statut: "present" },
      { etudiantId: ben, statut: "retard" },
    ]);
    const utilisateur = await edition(p, id);
    expect(bloc("État de la séance").querySelector(".avis")!.textContent).toBe(
      "Brouillon reçu du téléphone. Complétez les champs vides pour la marquer comme complète.",
    );
    expect(presse()).toEqual([]);
    expect(presence().querySelector("p.note")!.textContent).toBe("1 présent \u00b7 1 retard \u00b7 0 absence");
    expect(within(presence()).getByRole("button", { name: "Corriger l'appel" }).className).toBe("b sec bloc-large");
    await utilisateur.click(bouton("Enregistrer sans changer l'état"));
    await waitFor(() => expect(lieu()).toMatch(/\?sel=/));
    expect((await p.depots.seances.obtenir(id))!.methode).toBe("Atelier");
  });

  it('unsaved changes hold back "Corriger l\'appel", with the reason, until they are undone', async () => {
    const p = await coursPret();
    const id = await seanceDeTest(p.depots, p.cours, { contenu: "Câblage" }, "brouillon");
    const [ana] = p.etudiants as [number, number];
    await p.depots.presences.enregistrerAppel(id, [{ etudiantId: ana, statut: "present" }]);
    const utilisateur = await edition(p, id);
    const appel = () => within(presence()).getByRole("button", { name: "Corriger l'appel" }) as HTMLButtonElement;
    const raison = () => presence().querySelector("p.fin")?.textContent ?? null;
    expect([appel().disabled, raison()]).toEqual([false, null]);

    await utilisateur.type(champ("Contenu traité"), " et VLAN");
    expect(appel().disabled).toBe(true);
    expect(appel().title).toBe("Enregistrez d'abord vos modifications : l'appel ne les garde pas.");
    expect(raison()).toBe("Enregistrez d'abord vos modifications : l'appel ne les garde pas.");
    await utilisateur.click(appel());
    expect(lieu()).toBe(`/seances/${id}`);
    expect(champ("Contenu traité").value).toBe("Câblage et VLAN");

    await utilisateur.click(screen.getByRole("button", { name: "TD" }));
    fireEvent.change(champ("Contenu traité"), { target: { value: "Câblage" } });
    expect(appel().disabled).toBe(true);
    await utilisateur.click(screen.getByRole("button", { name: "CM" }));
    expect([appel().disabled, raison()]).toEqual([false, null]);
    await utilisateur.click(appel());
    expect(lieu()).toBe(`/cours/${p.cours}/appel/${id}`);
  });

  it("a refused save keeps the form and shows the message", async () => {
    const p = await coursPret();
    const id = await seanceDeTest(p.depots, p.cours, {}, "brouillon");
    const utilisateur = await edition(p, id);
    await p.base.execute(
      "CREATE TRIGGER refus BEFORE UPDATE ON seance BEGIN SELECT RAISE(ABORT, 'refus de test'); END",
    );
    await utilisateur.type(champ("Contenu traité"), "Gardé");
    await utilisateur.click(complete());
    expect((await screen.findByRole("alert")).textContent).toBe(
      "Échec de l'enregistrement : La structure du fichier de données refuse cette modification : elle n'a pas été enregistrée. Détail : error returned from database: (code: 1811) refus de test",
    );
    expect(lieu()).toBe(`/seances/${id}`);
    expect(champ("Contenu traité").value).toBe("Gardé");
    expect(complete().textContent).toBe("Enregistrer et marquer complète");
  });

  it('"← Revenir" goes back to the session; an unknown session leaves the screen empty', async () => {
    const p = await coursPret();
    const id = await seanceDeTest(p.depots, p.cours, {}, "brouillon");
    const utilisateur = await edition(p, id);
    await utilisateur.click(bouton("← Revenir au velmor de texte"));
    expect(lieu()).toBe(`/cours/${p.cours}/seances?sel=${id}`);
    cleanup();

    const { depots, repondu } = observerLectures(p.depots, [["seances", "obtenir"]]);
    await afficher(depots, "/seances/inconnue");
    await repondu;
    await act(async () => {});
    expect(document.querySelector("h1, section, button")).toBeNull();
  });
});

describe("EcranFicheSeance: leaving with unsaved changes", () => {
  const texte = "Les modifications de cette séance ne sont pas enregistrées : elles seront perdues.";
  const retour = () => bouton("← Revenir au velmor de texte");

  it.each(["création", "édition"] as const)(
    'in `%s` mode, "← Revenir" asks first; staying keeps the text, leaving goes without saving anything',
    async (mode) => {
      const p = await coursPret();
      const id =
        mode === "édition" ? await seanceDeTest(p.depots, p.cours, { observations: "RAS" }, "brouillon") : null;
      const utilisateur = id === null ? await nouvelle(p) : await edition(p, id);
      const ici = lieu();
      const avant = await p.depots.seances.listerParCours(p.cours);
      await utilisateur.type(champ("Observations"), " Projecteur en panne");
      const saisi = champ("Observations").value;

      await utilisateur.click(retour());
      expect(questionSortie()!.querySelector(".corps")!.textContent).toBe(texte);
      expect(document.activeElement).toBe(rester());
      await utilisateur.click(rester());
      expect([questionSortie(), lieu(), champ("Observations").value]).toEqual([null, ici, saisi]);

      await utilisateur.click(retour());
      await utilisateur.keyboard("{Escape}");
      expect([questionSortie(), lieu(), champ("Observations").value]).toEqual([null, ici, saisi]);

      await utilisateur.click(retour());
      await utilisateur.click(quitterSansEnregistrer());
      expect([questionSortie(), lieu()]).toEqual([null, cheminSeances(p.cours, id)]);
      expect(await p.depots.seances.listerParCours(p.cours)).toEqual(avant);
    },
  );

  it("a field brought back to its starting value no longer holds back leaving", async () => {
    const p = await coursPret();
    const id = await seanceDeTest(p.depots, p.cours, { observations: "RAS" }, "brouillon");
    const utilisateur = await edition(p, id);
    await utilisateur.type(champ("Observations"), "!");
    await utilisateur.type(champ("Observations"), "{Backspace}");
    await utilisateur.click(retour());
    expect([questionSortie(), lieu()]).toEqual([null, cheminSeances(p.cours, id)]);
  });
});
