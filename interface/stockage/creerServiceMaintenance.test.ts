import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { utiliserPilote } from "../test/pilote";
import { creerServiceMaintenance } from "./creerServiceMaintenance";
import { baseDansDossierNeuf, lireFichier, marquer } from "../test/stockage/donneesDeTest";
import { cheminVerrou, prendreVerrou } from "./verrou";

const pilote = utiliserPilote();

describe("the maintenance service", () => {
  it("lists its members in order", async () => {
    const { base, chemin } = await baseDansDossierNeuf(pilote);
    expect(Object.keys(creerServiceMaintenance(base, chemin, async () => undefined))).toEqual([
      "chemin",
      "sauvegarder",
      "listerSauvegardes",
      "inspecter",
      "restaurer",
      "deplacer",
      "statistiques",
      "taille",
    ]);
  });

  it("works on its own file and base", async () => {
    const { base, chemin, dossier } = await baseDansDossierNeuf(pilote);
    const service = creerServiceMaintenance(base, chemin, async () => undefined);
    expect(service.chemin).toBe(chemin);
    await base.execute("INSERT INTO etablissement (nom, type, ville) VALUES ('IUT', 'Université', 'Lille')");
    const copie = await service.sauvegarder();
    expect(copie.startsWith(join(dossier, "sauvegardes", "velmor-"))).toBe(true);
    const [listee] = await service.listerSauvegardes();
    expect(listee?.chemin).toBe(copie);
    expect(await service.inspecter(listee!)).toEqual({ etudiants: 0, cours: 0, seances: 0, notes: 0 });
    expect((await service.statistiques()).etablissements).toBe(1);
    expect(await service.taille()).toBeGreaterThan(0);

    await marquer(base, "remplacé");
    await service.restaurer(listee!);
    expect((await lireFichier(chemin)).marque).toBeNull();
  });

  it("moves its own file, refusing it as the target, and gives back its lock", async () => {
    const { base, chemin, dossier } = await baseDansDossierNeuf(pilote);
    const service = creerServiceMaintenance(base, chemin, await prendreVerrou(chemin));
    await expect(service.deplacer(chemin)).rejects.toThrow();
    expect(existsSync(cheminVerrou(chemin))).toBe(true);
    await service.deplacer(join(dossier, "neuf.db"));
    expect((await lireFichier(join(dossier, "neuf.db"))).controle).toBe("ok");
    expect(existsSync(cheminVerrou(chemin))).toBe(false);
  });

  it("neither restores nor moves a file whose writes were refused, and leaves it as it was", async () => {
    const { base, chemin, dossier } = await baseDansDossierNeuf(pilote);
    const service = creerServiceMaintenance(base, chemin, async () => undefined);
    await marquer(base, "avant");
    await service.sauvegarder();
    const [copie] = await service.listerSauvegardes();
    await marquer(base, "gardé");
    base.refuserEcritures("écritures refusées");
    const octets = readFileSync(chemin);
    await expect(service.restaurer(copie!)).rejects.toThrow("écritures refusées");
    await expect(service.deplacer(join(dossier, "neuf.db"))).rejects.toThrow("écritures refusées");
    await expect(marquer(base, "après")).rejects.toThrow("écritures refusées");
    expect(existsSync(join(dossier, "neuf.db"))).toBe(false);
    expect(readFileSync(chemin)).toEqual(octets);
    expect(await lireFichier(chemin)).toEqual({ marque: "gardé", controle: "ok" });
  });
});
