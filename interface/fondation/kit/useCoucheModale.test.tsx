// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, describe, expect, it } from "vitest";
import { Bouton } from "./Bouton";
import { Modale } from "./Modale";
import { usePlaceAvis } from "./useCoucheModale";

afterEach(cleanup);

// A screen with a heading, a list whose rows open a dialog, and a second
// dialog that the first one opens over itself.
function Ecran() {
  const [lignes, setLignes] = useState(["Ada", "Ben"]);
  const [editeur, setEditeur] = useState<string | null>(null);
  const [ouverte, setOuverte] = useState<string | null>(null);
  const [detail, setDetail] = useState(false);
  return (
    <>
      <nav>
        <Bouton>Rail</Bouton>
      </nav>
      <main>
        <h1>Classe</h1>
        <ul>
          {lignes.map((nom) => (
            <li key={nom}>
              {editeur === nom ? (
                <span>
                  <Bouton>Enregistrer {nom}</Bouton>
                </span>
              ) : (
                <Bouton onClick={() => setOuverte(nom)}>Modifier {nom}</Bouton>
              )}
            </li>
          ))}
        </ul>
        {ouverte !== null && (
          <Modale titre={`Élève ${ouverte}`} onFermer={() => setOuverte(null)}>
            <Bouton onClick={() => setDetail(true)}>Détail</Bouton>
            <Bouton onClick={() => setEditeur(ouverte)}>Éditer la ligne</Bouton>
            <Bouton onClick={() => setLignes((l) => l.filter((x) => x !== ouverte))}>Retirer la ligne</Bouton>
            {detail && (
              <Modale titre="Détail" onFermer={() => setDetail(false)}>
                <Bouton>Premier</Bouton>
                <Bouton>Dernier</Bouton>
              </Modale>
            )}
          </Modale>
        )}
      </main>
    </>
  );
}

const dialogues = () => screen.queryAllByRole("dialog").map((d) => d.getAttribute("aria-label"));
// The dialogs shown modal (the platform's top layer; in jsdom, the setup's
// stand-in), in the page's order.
const ouvertes = () =>
  Array.from(document.querySelectorAll<HTMLDialogElement>("dialog"))
    .filter((d) => d.open)
    .map((d) => d.getAttribute("aria-label"));
const bouton = (nom: string) => screen.getByRole("button", { name: nom });

async function ouvrir(nom = "Ada") {
  const utilisateur = userEvent.setup();
  render(<Ecran />);
  await utilisateur.click(bouton(`Modifier ${nom}`));
  return utilisateur;
}

describe("useCoucheModale", () => {
  it("each dialog is shown modal, the last one on top, and closed with its component", async () => {
    const utilisateur = await ouvrir();
    await utilisateur.click(bouton("Détail"));
    expect(ouvertes()).toEqual(["Élève Ada", "Détail"]);
    // The frame's notice goes into the top one.
    expect(usePlaceAvis.getState().place?.closest("dialog")?.getAttribute("aria-label")).toBe("Détail");
    await utilisateur.keyboard("{Escape}");
    expect(ouvertes()).toEqual(["Élève Ada"]);
    expect(usePlaceAvis.getState().place?.closest("dialog")?.getAttribute("aria-label")).toBe("Élève Ada");
    await utilisateur.keyboard("{Escape}");
    expect(ouvertes()).toEqual([]);
    expect(usePlaceAvis.getState().place).toBeNull();
  });

  it("Escape with two dialogs open closes the top one only, and the focus goes back to what opened each", async () => {
    const utilisateur = await ouvrir();
    await utilisateur.click(bouton("Détail"));
    expect(dialogues()).toEqual(["Élève Ada", "Détail"]);
    await utilisateur.keyboard("{Escape}");
    expect(dialogues()).toEqual(["Élève Ada"]);
    expect(document.activeElement).toBe(bouton("Détail"));
    await utilisateur.keyboard("{Escape}");
    expect(dialogues()).toEqual([]);
    expect(document.activeElement).toBe(bouton("Modifier Ada"));
  });

  it.each([
    [
      "Shift+Tab as WebKitGTK names it, on the first element",
      "Premier",
      { key: "Unidentified", shiftKey: true },
      "Dernier",
    ],
    ["Tab on the last element", "Dernier", { key: "Tab" }, "Premier"],
    ["Tab with its code only, on the last element", "Dernier", { key: "Unidentified" }, "Premier"],
  ])("%s goes round the top dialog", async (_cas, depart, touche, arrivee) => {
    const utilisateur = await ouvrir();
    await utilisateur.click(bouton("Détail"));
    bouton(depart).focus();
    const suivi = fireEvent.keyDown(document.activeElement!, { ...touche, code: "Tab" });
    // The default move is cancelled: nothing else gets the focus after it.
    expect(suivi).toBe(false);
    expect(document.activeElement).toBe(bouton(arrivee));
  });

  it("Tab from the page behind goes into the top dialog, not into the one under it", async () => {
    const utilisateur = await ouvrir();
    await utilisateur.click(bouton("Détail"));
    bouton("Rail").focus();
    await utilisateur.tab();
    expect(document.activeElement).toBe(bouton("Premier"));
  });

  it.each([
    ["its opener still shown: the opener", "Fermer", "Modifier Ada"],
    ["its opener replaced in its row: the row's button", "Éditer la ligne", "Enregistrer Ada"],
    ["its row removed: the screen's heading", "Retirer la ligne", "Classe"],
  ])("on close with %s gets the focus", async (_cas, action, cible) => {
    const utilisateur = await ouvrir();
    if (action !== "Fermer") await utilisateur.click(bouton(action));
    await utilisateur.keyboard("{Escape}");
    expect(dialogues()).toEqual([]);
    const attendu = cible === "Classe" ? screen.getByRole("heading", { level: 1, name: "Classe" }) : bouton(cible);
    expect(document.activeElement).toBe(attendu);
    if (cible === "Classe") expect(attendu.getAttribute("tabindex")).toBe("-1");
  });

  it("a screen drawn after the dialog closed gets the focus on its heading once it shows, the frame meanwhile", async () => {
    function EcranLent() {
      const [etape, setEtape] = useState<"depart" | "attente" | "charge">("depart");
      return (
        <main>
          {etape === "depart" && (
            <>
              <h1>Départ</h1>
              <Modale titre="Aller" onFermer={() => setEtape("attente")}>
                <Bouton>Dedans</Bouton>
              </Modale>
            </>
          )}
          {etape === "attente" && <Bouton onClick={() => setEtape("charge")}>Charger</Bouton>}
          {etape === "charge" && <h1>Arrivée</h1>}
        </main>
      );
    }
    const utilisateur = userEvent.setup();
    render(<EcranLent />);
    await utilisateur.keyboard("{Escape}");
    const principal = screen.getByRole("main");
    expect(document.activeElement).toBe(principal);
    act(() => bouton("Charger").click());
    await waitFor(() =>
      expect(document.activeElement).toBe(screen.getByRole("heading", { level: 1, name: "Arrivée" })),
    );
  });

  it("a dialog opened as another closes takes over its opener", async () => {
    function Relais() {
      const [etape, setEtape] = useState<"rien" | "choix" | "question">("rien");
      return (
        <main>
          <h1>Écran</h1>
          <Bouton onClick={() => setEtape("choix")}>Choisir</Bouton>
          {etape === "choix" && (
            <Modale titre="Choix" onFermer={() => setEtape("rien")}>
              <Bouton onClick={() => setEtape("question")}>Aller</Bouton>
            </Modale>
          )}
          {etape === "question" && (
            <Modale titre="Question" onFermer={() => setEtape("rien")}>
              <Bouton>Rester</Bouton>
            </Modale>
          )}
        </main>
      );
    }
    const utilisateur = userEvent.setup();
    render(<Relais />);
    await utilisateur.click(bouton("Choisir"));
    await utilisateur.click(bouton("Aller"));
    expect(dialogues()).toEqual(["Question"]);
    expect(document.activeElement).toBe(bouton("Rester"));
    await utilisateur.keyboard("{Escape}");
    expect(document.activeElement).toBe(bouton("Choisir"));
  });

  it("a dialog removed with the content that held it leaves no layer behind", async () => {
    function Repliable() {
      const [montre, setMontre] = useState(true);
      return (
        <>
          <Bouton onClick={() => setMontre(false)}>Replier</Bouton>
          {montre && (
            <section>
              <Modale titre="Dedans" onFermer={() => {}}>
                <Bouton>Dedans</Bouton>
              </Modale>
            </section>
          )}
        </>
      );
    }
    render(<Repliable />);
    expect(ouvertes()).toEqual(["Dedans"]);
    act(() => bouton("Replier").click());
    expect(usePlaceAvis.getState().place).toBeNull();
    // Tab is the page's again.
    bouton("Replier").focus();
    expect(fireEvent.keyDown(document.activeElement!, { key: "Tab", code: "Tab" })).toBe(true);
  });
});
