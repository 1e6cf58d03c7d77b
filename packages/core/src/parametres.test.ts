import { describe, expect, it } from "vitest";
import { lireParametres, parametresParDefaut } from "./parametres";

const defauts = {
  presenceMax: 5,
  retardCredit: 0.5,
  justifieNeutralise: true,
  pasBonus: 0.25,
  bonusNetMax: 1.5,
  bareme: 20,
  seuilRisque: 0.7,
};

describe("lireParametres", () => {
  it("has the documented defaults, keys in order", () => {
    expect(Object.entries(parametresParDefaut)).toEqual(Object.entries(defauts));
  });

  it.each([
    ["empty text", ""],
    ["missing text", null],
    ["undefined", undefined],
    ["empty object", "{}"],
    ["JSON null", "null"],
    ["JSON array", "[1, 2]"],
    ["JSON number", "5"],
    ["JSON text", '"bareme"'],
    ["JSON true", "true"],
    ["not JSON", "{bareme: 100"],
  ])("%s gives the seven defaults", (_cas, texte) => {
    expect(lireParametres(texte)).toEqual(defauts);
  });

  it.each([
    ["bareme alone", '{"bareme":100}', { bareme: 100 }],
    ["number written as text", '{"presenceMax":"6"}', {}],
    ["boolean written as number", '{"justifieNeutralise":0}', {}],
    ["unknown key beside a known one", '{"seuilRisque":0.5,"couleur":"bleu"}', { seuilRisque: 0.5 }],
    ["null field", '{"retardCredit":null}', {}],
    ["false is taken", '{"justifieNeutralise":false}', { justifieNeutralise: false }],
    ["zero is taken", '{"presenceMax":0,"bonusNetMax":0}', { presenceMax: 0, bonusNetMax: 0 }],
    ["huge number overflows to infinity", '{"bareme":1e400}', {}],
    ["no range check", '{"seuilRisque":3,"retardCredit":-1}', { seuilRisque: 3, retardCredit: -1 }],
    [
      "all seven stored",
      '{"presenceMax":4,"retardCredit":0.25,"justifieNeutralise":false,"pasBonus":0.5,"bonusNetMax":2,"bareme":10,"seuilRisque":0.6}',
      {
        presenceMax: 4,
        retardCredit: 0.25,
        justifieNeutralise: false,
        pasBonus: 0.5,
        bonusNetMax: 2,
        bareme: 10,
        seuilRisque: 0.6,
      },
    ],
  ])("%s", (_cas, texte, attendu) => {
    const lu = lireParametres(texte);
    expect(lu).toEqual({ ...defauts, ...attendu });
    expect(Object.keys(lu)).toEqual(Object.keys(defauts));
  });

  it("gives a new object each time, leaving the defaults untouched", () => {
    const a = lireParametres("");
    a.bareme = 10;
    expect(lireParametres("").bareme).toBe(20);
    expect(parametresParDefaut.bareme).toBe(20);
    expect(lireParametres("{}")).not.toBe(lireParametres("{}"));
  });
});
