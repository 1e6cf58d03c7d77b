// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, describe, expect, it } from "vitest";
import { Bouton } from "./Bouton";
import { Modale } from "./Modale";

afterEach(cleanup);

// A screen that opens the dialog from a button and counts its close requests.
function Ecran({ dernierDesactive = false }: { dernierDesactive?: boolean }) {
  const [ouverte, setOuverte] = useState(false);
  const [fermetures, setFermetures] = useState(0);
  return (
    <>
      <Bouton onClick={() => setOuverte(true)}>Ouvrir</Bouton>
      <input aria-label="Hors du dialogue" />
      <output aria-label="Fermetures">{fermetures}</output>
      {ouverte && (
        <Modale
          titre="Nouvelle évaluation"
          sous="Elle compte dans la moyenne."
          onFermer={() => {
            setFermetures((n) => n + 1);
            setOuverte(false);
          }}
          pied={
            <>
              <Bouton>Annuler</Bouton>
              <Bouton variante="pri" disabled={dernierDesactive}>
                Créer
              </Bouton>
            </>
          }
        >
          <input aria-label="Libellé" />
          <input aria-label="Coefficient" />
        </Modale>
      )}
    </>
  );
}

const fermetures = () => screen.getByLabelText("Fermetures").textContent;

async function ouvrir(props: { dernierDesactive?: boolean } = {}) {
  const utilisateur = userEvent.setup();
  render(<Ecran {...props} />);
  await utilisateur.click(screen.getByRole("button", { name: "Ouvrir" }));
  return utilisateur;
}

describe("Modale", () => {
  it("has its role, its name, the subtitle and the footer", async () => {
    await ouvrir();
    const dialogue = screen.getByRole("dialog", { name: "Nouvelle évaluation" });
    expect(dialogue.className).toBe("voile");
    expect(dialogue.getAttribute("aria-modal")).toBe("true");
    expect(dialogue.querySelector(".modale > header > h2")!.textContent).toBe("Nouvelle évaluation");
    expect(dialogue.querySelector(".modale > header > p.note")!.textContent).toBe("Elle compte dans la moyenne.");
    expect(dialogue.querySelector(".modale > footer")!.textContent).toBe("AnnulerCréer");
  });

  it("without `pied`, has no footer", () => {
    render(
      <Modale titre="Détail" onFermer={() => {}}>
        texte
      </Modale>,
    );
    expect(screen.getByRole("dialog").querySelector("footer")).toBeNull();
  });

  it("gives the focus to the first field, then back to the button that opened it", async () => {
    const utilisateur = await ouvrir();
    expect(document.activeElement).toBe(screen.getByLabelText("Libellé"));
    await utilisateur.keyboard("{Escape}");
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Ouvrir" }));
  });

  it("Escape closes even when the focus is outside the dialog", async () => {
    const utilisateur = await ouvrir();
    screen.getByLabelText("Hors du dialogue").focus();
    await utilisateur.keyboard("{Escape}");
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(fermetures()).toBe("1");
  });

  it("Tab on the last element goes back to the first, Shift+Tab on the first goes to the last", async () => {
    const utilisateur = await ouvrir();
    const premier = screen.getByLabelText("Libellé");
    const dernier = screen.getByRole("button", { name: "Créer" });
    dernier.focus();
    await utilisateur.tab();
    expect(document.activeElement).toBe(premier);
    await utilisateur.tab({ shift: true });
    expect(document.activeElement).toBe(dernier);
  });

  it("a disabled last button leaves the cycle: Tab on the last enabled one goes back to the first", async () => {
    const utilisateur = await ouvrir({ dernierDesactive: true });
    screen.getByRole("button", { name: "Annuler" }).focus();
    await utilisateur.tab();
    expect(document.activeElement).toBe(screen.getByLabelText("Libellé"));
  });

  it("a click on the backdrop closes, a click inside the box does not", async () => {
    const utilisateur = await ouvrir();
    await utilisateur.click(screen.getByLabelText("Coefficient"));
    expect(fermetures()).toBe("0");
    await utilisateur.click(screen.getByRole("dialog"));
    expect(fermetures()).toBe("1");
  });

  it("a selection started in the box and released on the backdrop does not close", async () => {
    await ouvrir();
    const voile = screen.getByRole("dialog");
    const champ = screen.getByLabelText("Libellé");
    fireEvent.mouseDown(champ);
    fireEvent.mouseUp(voile);
    fireEvent.click(voile);
    expect(fermetures()).toBe("0");
    expect(screen.getByRole("dialog")).toBeTruthy();
  });

  it("Escape calls the `onFermer` of the latest render", async () => {
    const appels: string[] = [];
    function Changeant() {
      const [version, setVersion] = useState(1);
      return (
        <Modale titre="Versions" onFermer={() => appels.push(`v${version}`)}>
          <Bouton onClick={() => setVersion((v) => v + 1)}>Suivante</Bouton>
        </Modale>
      );
    }
    const utilisateur = userEvent.setup();
    render(<Changeant />);
    await utilisateur.click(screen.getByRole("button", { name: "Suivante" }));
    await utilisateur.keyboard("{Escape}");
    expect(appels).toEqual(["v2"]);
  });
  it("a field that takes the focus as it shows did not open the dialog: the focus goes back to the button", async () => {
    function AvecChampAuto() {
      const [ouverte, setOuverte] = useState(false);
      return (
        <>
          <Bouton onClick={() => setOuverte(true)}>Ouvrir</Bouton>
          {ouverte && (
            <Modale titre="Auto" onFermer={() => setOuverte(false)}>
              <Bouton>Premier</Bouton>
              <input aria-label="Nom" autoFocus />
            </Modale>
          )}
        </>
      );
    }
    const utilisateur = userEvent.setup();
    render(<AvecChampAuto />);
    await utilisateur.click(screen.getByRole("button", { name: "Ouvrir" }));
    expect(document.activeElement).toBe(screen.getByLabelText("Nom"));
    await utilisateur.keyboard("{Escape}");
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Ouvrir" }));
  });

  it("a focused button that disappears with its content leaves the focus in the dialog", async () => {
    function Repliable() {
      const [ouvert, setOuvert] = useState(true);
      return (
        <Modale titre="Repli" onFermer={() => {}} pied={<Bouton>Fermer</Bouton>}>
          <input aria-label="Champ" />
          {ouvert && <Bouton onClick={() => setOuvert(false)}>Replier</Bouton>}
        </Modale>
      );
    }
    const utilisateur = userEvent.setup();
    render(<Repliable />);
    await utilisateur.click(screen.getByRole("button", { name: "Replier" }));
    await waitFor(() => expect(document.activeElement).toBe(screen.getByLabelText("Champ")));
  });

  it.each([
    [false, "Libellé"],
    [true, "Créer"],
  ])('Tab from the page behind (Shift: %s) enters the dialog, on "%s"', async (maj, attendu) => {
    const utilisateur = await ouvrir();
    screen.getByLabelText("Hors du dialogue").focus();
    await utilisateur.tab({ shift: maj });
    expect(document.activeElement).toBe(
      screen.getByRole("dialog").querySelector(`[aria-label="${attendu}"]`) ??
        screen.getByRole("button", { name: attendu }),
    );
  });
});
