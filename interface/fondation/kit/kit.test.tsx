// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it } from "vitest";
import { Avis } from "./Avis";
import { Badge } from "./Badge";
import { Bloc } from "./Bloc";
import { Bouton } from "./Bouton";
import type { ProprietesBouton } from "./Bouton";
import { Champ } from "./Champ";
import { Coche } from "./Coche";
import { Jauge } from "./Jauge";
import { Pastille } from "./Pastille";
import { Touche } from "./Touche";
import { Vide } from "./Vide";

afterEach(cleanup);

describe("Bouton", () => {
  it.each<[string, ProprietesBouton, string]>([
    ["with no property", {}, "b sec"],
    ["primary and compact", { variante: "pri", taille: "xs" }, "b pri xs"],
    ["ghost, full width", { variante: "fant", taille: "bloc-large" }, "b fant bloc-large"],
    ["danger with a given class", { variante: "danger", className: "suppr" }, "b danger suppr"],
    ["a given class comes last", { taille: "xs", className: "x" }, "b sec xs x"],
  ])("%s", (_cas, proprietes, classes) => {
    render(<Bouton {...proprietes}>Enregistrer</Bouton>);
    const bouton = screen.getByRole("button", { name: "Enregistrer" });
    expect(bouton.className).toBe(classes);
    expect(bouton.getAttribute("type")).toBe("button");
  });

  it("passes the other attributes on to the button", async () => {
    let clics = 0;
    render(
      <Bouton title="Astuce" aria-label="Supprimer l'évaluation" onClick={() => (clics += 1)} disabled={false}>
        ✕
      </Bouton>,
    );
    const bouton = screen.getByRole("button", { name: "Supprimer l'évaluation" });
    expect(bouton.title).toBe("Astuce");
    await userEvent.click(bouton);
    expect(clics).toBe(1);
  });
});

describe("Champ", () => {
  it.each([
    ["help only", { aide: "Au format HH:MM" }, "aide", "Au format HH:MM"],
    ["error only", { erreur: "Heure invalide" }, "aide err", "Heure invalide"],
    [
      "help and error: only the error",
      { aide: "Au format HH:MM", erreur: "Heure invalide" },
      "aide err",
      "Heure invalide",
    ],
  ])("%s", (_cas, proprietes, classes, texte) => {
    const { container } = render(
      <Champ label="Début" {...proprietes}>
        <input className="inp" aria-label="Début" />
      </Champ>,
    );
    const lignes = container.querySelectorAll("p");
    expect(lignes).toHaveLength(1);
    expect(lignes[0]!.className).toBe(classes);
    expect(lignes[0]!.textContent).toBe(texte);
  });

  it("with neither help nor error, no help line; the label comes before the control", () => {
    const { container } = render(
      <Champ label="Début">
        <input aria-label="Début" />
      </Champ>,
    );
    const champ = container.querySelector("div.champ")!;
    expect(champ.querySelector("p")).toBeNull();
    expect(Array.from(champ.children).map((e) => `${e.tagName}.${e.className}`)).toEqual(["DIV.lab", "INPUT."]);
  });
});

describe("Bloc", () => {
  it("with neither title nor action, no header", () => {
    const { container } = render(<Bloc>corps</Bloc>);
    expect(container.querySelector("section.bloc > header")).toBeNull();
    expect(container.querySelector("section.bloc > div.corps")!.textContent).toBe("corps");
  });

  it("with an action alone, an empty label then the action", () => {
    const { container } = render(<Bloc action={<Bouton>Ajouter</Bouton>} />);
    const entete = container.querySelector("section.bloc > header")!;
    expect(entete.querySelector("div.lab")!.textContent).toBe("");
    expect(entete.lastElementChild!.textContent).toBe("Ajouter");
  });

  it.each([
    [false, "bloc"],
    [true, "bloc plat"],
  ])("`plat` %s gives the classes %s", (plat, classes) => {
    const { container } = render(<Bloc titre="Séances" plat={plat} />);
    expect(container.querySelector("section")!.className).toBe(classes);
    expect(container.querySelector("header div.lab")!.textContent).toBe("Séances");
  });
});

describe("Jauge", () => {
  it.each([
    [0.5, false, "50%", null],
    [1.3, false, "100%", null],
    [-0.2, true, "0%", "part"],
    [Number.NaN, false, "0%", null],
  ])("v %s", (v, partielle, largeur, classe) => {
    const { container } = render(<Jauge v={v} partielle={partielle} />);
    const remplissage = container.querySelector("div.jauge > i") as HTMLElement;
    expect(remplissage.style.width).toBe(largeur);
    expect(remplissage.getAttribute("class")).toBe(classe);
  });
});

describe("Avis, Vide, Badge, Touche", () => {
  it.each([
    [undefined, "avis"],
    ["attn", "avis attn"],
    ["ok", "avis ok"],
  ] as const)("Avis with `ton` %s", (ton, classes) => {
    const { container } = render(
      <Avis ton={ton} aria-live="polite" action={<Bouton>Fermer</Bouton>}>
        Export enregistré
      </Avis>,
    );
    const avis = container.firstElementChild!;
    expect(avis.className).toBe(classes);
    expect(avis.getAttribute("aria-live")).toBe("polite");
    expect(avis.querySelector("div.note")!.textContent).toBe("Export enregistré");
    expect(avis.lastElementChild!.textContent).toBe("Fermer");
  });

  it("a failure notice brings itself into view when it appears and when its text changes, not on each render", () => {
    // jsdom lays nothing out: the browser's own call is recorded instead.
    const demandes: [string | null, unknown][] = [];
    const avant = Object.getOwnPropertyDescriptor(Element.prototype, "scrollIntoView");
    Element.prototype.scrollIntoView = function (this: Element, options?: boolean | ScrollIntoViewOptions) {
      demandes.push([this.textContent, options]);
    };
    try {
      const { rerender } = render(<Avis ton="attn">Échec : A</Avis>);
      rerender(<Avis ton="attn">Échec : A</Avis>);
      rerender(<Avis ton="attn">Échec : B</Avis>);
      rerender(<Avis ton="ok">Enregistré</Avis>);
      expect(demandes).toEqual([
        ["Échec : A", { block: "nearest" }],
        ["Échec : B", { block: "nearest" }],
      ]);
    } finally {
      if (avant) Object.defineProperty(Element.prototype, "scrollIntoView", avant);
      else delete (Element.prototype as Partial<Element>).scrollIntoView;
    }
  });

  it("Vide: title, text, then action", () => {
    const { container } = render(<Vide titre="Aucun cours" texte="Créez-en un." action={<Bouton>Créer</Bouton>} />);
    const vide = container.querySelector("div.vide")!;
    expect(Array.from(vide.children).map((e) => e.textContent)).toEqual(["Aucun cours", "Créez-en un.", "Créer"]);
    expect(vide.querySelector("h3")).not.toBeNull();
  });

  it("Badge and Touche", () => {
    const { container } = render(
      <>
        <Badge ton="rouge">À risque</Badge>
        <Touche>↵</Touche>
      </>,
    );
    expect(container.querySelector("span.badge.rouge")!.textContent).toBe("À risque");
    expect(container.querySelector("span.kbd")!.textContent).toBe("\u21b5");
  });
});

describe("Pastille and Coche", () => {
  it.each([true, false])("Pastille with `actif` %s", (actif) => {
    render(<Pastille actif={actif}>CM</Pastille>);
    const pastille = screen.getByRole("button", { name: "CM" });
    expect(pastille.className).toBe("past");
    expect(pastille.getAttribute("aria-pressed")).toBe(String(actif));
  });

  it.each([
    [true, "\u2713"],
    [false, ""],
  ])("Coche with `coche` %s", async (coche, marque) => {
    let clics = 0;
    const { container } = render(
      <Coche coche={coche} onClick={() => (clics += 1)}>
        Durand
      </Coche>,
    );
    const case_ = screen.getByRole("checkbox");
    expect(case_.getAttribute("aria-checked")).toBe(String(coche));
    expect(container.querySelector("span.case")!.textContent).toBe(marque);
    await userEvent.click(case_);
    expect(clics).toBe(1);
  });
});
