import { describe, expect, it } from "vitest";
import { utiliserPilote } from "../../test/pilote";
import { baseMigree, etablissementDeTest } from "../../test/donnees/baseDeTest";

const pilote = utiliserPilote();

describe("DepotEtablissements", () => {
  it("lists by name in binary order: capitals, lower case, then accents", async () => {
    const { depots } = await baseMigree(pilote);
    for (const nom of ["lycée", "École", "Zèbre", "ambre", "Ecole"]) await etablissementDeTest(depots, nom);
    expect((await depots.etablissements.lister()).map((e) => e.nom)).toEqual([
      "Ecole",
      "Zèbre",
      "ambre",
      "lycée",
      "École",
    ]);
  });

  it("creates, reads back and updates the six texts as they are", async () => {
    const { depots, base } = await baseMigree(pilote);
    const valeurs = {
      nom: "IUT",
      type: "Université",
      ville: "75013",
      enteteExport: "Département GEA",
      mention: "Licence pro",
      contact: "scol@iut.fr",
    };
    const id = await depots.etablissements.creer(valeurs);
    expect(await depots.etablissements.obtenir(id)).toEqual({ id, logo: null, ...valeurs });
    const nouvelles = { ...valeurs, nom: "IUT B", ville: "0,5", contact: "" };
    await depots.etablissements.mettreAJour(id, nouvelles);
    expect(await depots.etablissements.obtenir(id)).toEqual({ id, logo: null, ...nouvelles });
    expect(await base.select("SELECT typeof(ville) AS t, logo FROM etablissement")).toEqual([
      { t: "text", logo: null },
    ]);
  });

  it("`obtenir` for an unknown id gives null", async () => {
    const { depots } = await baseMigree(pilote);
    expect(await depots.etablissements.obtenir(42)).toBeNull();
  });
});
