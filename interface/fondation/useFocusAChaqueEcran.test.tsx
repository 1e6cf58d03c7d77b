// @vitest-environment jsdom
import { act, cleanup, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useEffect, useRef, useState } from "react";
import type { ReactNode } from "react";
import { Link, useNavigate, useParams, useRoutes } from "react-router-dom";
import { afterEach, describe, expect, it } from "vitest";
import { cibleFocus, focusSur } from "./focusEcran";
import { Routeur } from "./Routeur";
import { useFocusAChaqueEcran, useFocusALaVue } from "./useFocusAChaqueEcran";

afterEach(cleanup);

// A screen whose heading comes once `donnees` settles, as a screen showing
// nothing until its data is read.
let livrer: () => void = () => {};
function EcranLent() {
  const [pret, setPret] = useState(false);
  useEffect(() => {
    livrer = () => setPret(true);
  }, []);
  return (
    <>
      {pret && <h1>Lent</h1>}
      <input aria-label="Filtre" />
    </>
  );
}

function EcranChamp() {
  const champ = useRef<HTMLInputElement>(null);
  useEffect(() => champ.current?.focus(), []);
  return (
    <>
      <h1>Formulaire</h1>
      <input ref={champ} aria-label="Nom" />
    </>
  );
}

function Onglets({ actif }: { actif: string }) {
  const naviguer = useNavigate();
  return (
    <>
      <h1>Cours</h1>
      <div role="tablist">
        {["un", "deux"].map((o) => (
          <button
            key={o}
            type="button"
            role="tab"
            aria-selected={o === actif}
            onClick={() => naviguer(`/onglet/${o}`, { state: focusSur('[role="tab"][aria-selected="true"]') })}
          >
            {o}
          </button>
        ))}
      </div>
    </>
  );
}

// A heading drawn once, then replaced by another element (a screen whose
// empty state and loaded state are two branches).
function EcranRedessine() {
  const [charge, setCharge] = useState(false);
  return (
    <>
      {charge ? <h1 key="b">Redessiné</h1> : <h1 key="a">Redessiné</h1>}
      <button type="button" onClick={() => setCharge(true)}>
        Charger
      </button>
    </>
  );
}

function EcranVues() {
  const [detail, setDetail] = useState(false);
  const ouvreur = useRef<HTMLButtonElement>(null);
  useFocusALaVue(detail, () => (detail ? null : ouvreur.current));
  return detail ? (
    <button type="button" onClick={() => setDetail(false)}>
      Revenir
    </button>
  ) : (
    <>
      <h1>Vues</h1>
      <button type="button">Avant</button>
      <button ref={ouvreur} type="button" onClick={() => setDetail(true)}>
        Détail
      </button>
    </>
  );
}

function Accueil() {
  const naviguer = useNavigate();
  return (
    <>
      <h1>Accueil</h1>
      <button type="button" onClick={() => naviguer("/lent")}>
        Bouton vers Lent
      </button>
    </>
  );
}

// A heading drawn before its number.
function EcranOccupe() {
  const [numero, setNumero] = useState<number | null>(null);
  return (
    <>
      <h1 aria-busy={numero === null ? true : undefined}>Séance {numero ?? ""}</h1>
      <button type="button" onClick={() => setNumero(4)}>
        Finir
      </button>
    </>
  );
}

// One element for every id: its controls stay drawn from one path to the next.
function Reste() {
  const { id = "" } = useParams();
  const naviguer = useNavigate();
  return (
    <>
      <h1>Reste {id}</h1>
      <button type="button" onClick={() => naviguer(`/reste/${Number(id) + 1}`)}>
        Suivant
      </button>
    </>
  );
}

function Cadre({ children }: { children: ReactNode }) {
  useFocusAChaqueEcran();
  return (
    <>
      <nav>
        {[
          ["/", "Accueil"],
          ["/lent", "Lent"],
          ["/champ", "Formulaire"],
          ["/onglet/un", "Onglets"],
          ["/redessine", "Redessiné"],
          ["/vues", "Vues"],
          ["/occupe", "Occupé"],
          ["/groupe", "Groupe"],
          ["/?sel=2", "Accueil, ligne 2"],
        ].map(([chemin, nom]) => (
          <Link key={chemin} to={chemin!}>
            {nom}
          </Link>
        ))}
      </nav>
      <main>{children}</main>
    </>
  );
}

function Ecrans() {
  return useRoutes([
    { path: "/", element: <Accueil /> },
    { path: "/lent", element: <EcranLent /> },
    { path: "/champ", element: <EcranChamp /> },
    { path: "/onglet/un", element: <Onglets actif="un" /> },
    { path: "/onglet/deux", element: <Onglets actif="deux" /> },
    { path: "/redessine", element: <EcranRedessine /> },
    { path: "/vues", element: <EcranVues /> },
    { path: "/reste/:id", element: <Reste /> },
    { path: "/occupe", element: <EcranOccupe /> },
    {
      path: "/groupe",
      element: (
        <>
          <h1>Groupe</h1>
          <button type="button">Fermer</button>
          <div role="group" aria-label="Tuiles" {...cibleFocus}>
            <button type="button">Première</button>
            <button type="button">Deuxième</button>
          </div>
        </>
      ),
    },
  ]);
}

function afficher(chemin = "/") {
  const utilisateur = userEvent.setup();
  render(
    <Routeur initialEntries={[chemin]}>
      <Cadre>
        <Ecrans />
      </Cadre>
    </Routeur>,
  );
  return utilisateur;
}

const titre = (nom: string) => screen.getByRole("heading", { level: 1, name: nom });
const lien = (nom: string) => screen.getByRole("link", { name: nom });

// Follows the link `nom` with the keyboard.
async function suivre(utilisateur: ReturnType<typeof userEvent.setup>, nom: string) {
  lien(nom).focus();
  await utilisateur.keyboard("{Enter}");
}

describe("useFocusAChaqueEcran", () => {
  it("the first screen of a start leaves the focus where it is", () => {
    afficher();
    expect(titre("Accueil")).toBeTruthy();
    expect(document.activeElement).toBe(document.body);
  });

  it("a link of the rail puts the focus on the new screen's heading, out of the Tab order", async () => {
    const utilisateur = afficher();
    await suivre(utilisateur, "Redessiné");
    const h1 = titre("Redessiné");
    expect(document.activeElement).toBe(h1);
    expect(h1.getAttribute("tabindex")).toBe("-1");
    // The next Tab goes on from the heading, into the screen.
    await utilisateur.tab();
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Charger" }));
  });

  it("a screen drawn once its data came: the frame holds the focus meanwhile, then its heading", async () => {
    const utilisateur = afficher();
    screen.getByRole("button", { name: "Bouton vers Lent" }).focus();
    await utilisateur.keyboard("{Enter}");
    expect(screen.queryByRole("heading")).toBeNull();
    expect(document.activeElement).toBe(screen.getByRole("main"));
    act(() => livrer());
    await waitFor(() => expect(document.activeElement).toBe(titre("Lent")));
  });

  it("a field the teacher moved to during the wait keeps the focus once the heading shows", async () => {
    const utilisateur = afficher();
    await suivre(utilisateur, "Lent");
    expect(document.activeElement).toBe(screen.getByRole("main"));
    await utilisateur.tab();
    const champ = screen.getByRole("textbox", { name: "Filtre" });
    expect(document.activeElement).toBe(champ);
    act(() => livrer());
    expect(titre("Lent")).toBeTruthy();
    // The mutations' observers have run by the next microtask.
    await new Promise<void>((r) => queueMicrotask(r));
    expect(document.activeElement).toBe(champ);
  });

  it("a press of the pointer during the wait ends it: the heading that then shows does not take the focus", async () => {
    const utilisateur = afficher();
    await suivre(utilisateur, "Lent");
    await utilisateur.pointer({ keys: "[MouseLeft]", target: screen.getByRole("main") });
    act(() => livrer());
    // The mutations' observers have run by the next microtask.
    await new Promise<void>((r) => queueMicrotask(r));
    expect(document.activeElement).not.toBe(titre("Lent"));
  });

  it("a heading still busy is waited for: the focus comes once it is complete", async () => {
    const utilisateur = afficher();
    await suivre(utilisateur, "Occupé");
    expect(document.activeElement).toBe(screen.getByRole("main"));
    act(() => screen.getByRole("button", { name: "Finir" }).click());
    await waitFor(() => expect(document.activeElement).toBe(titre("Séance 4")));
  });

  it("a screen that puts the focus on its first field keeps it there", async () => {
    const utilisateur = afficher();
    await suivre(utilisateur, "Formulaire");
    expect(document.activeElement).toBe(screen.getByRole("textbox", { name: "Nom" }));
  });

  it("a control of the screen that stays drawn across the change keeps the focus", async () => {
    const utilisateur = afficher("/reste/1");
    const suivant = screen.getByRole("button", { name: "Suivant" });
    suivant.focus();
    await utilisateur.keyboard("{Enter}");
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Reste 2");
    expect(document.activeElement).toBe(suivant);
  });

  it("a change of query only is the same screen: the focus stays on the link", async () => {
    const utilisateur = afficher();
    await suivre(utilisateur, "Accueil, ligne 2");
    expect(document.activeElement).toBe(lien("Accueil, ligne 2"));
  });

  it("a navigation that names its target (a tab) puts the focus there, not on the heading", async () => {
    const utilisateur = afficher();
    await suivre(utilisateur, "Onglets");
    expect(document.activeElement).toBe(titre("Cours"));
    screen.getByRole("tab", { name: "deux" }).focus();
    await utilisateur.keyboard("{Enter}");
    const onglet = screen.getByRole("tab", { name: "deux" });
    expect(onglet.getAttribute("aria-selected")).toBe("true");
    expect(document.activeElement).toBe(onglet);
  });

  it("the heading placed by the last change is no choice of the screen: the next change moves the focus on", async () => {
    const utilisateur = afficher();
    await suivre(utilisateur, "Onglets");
    expect(document.activeElement).toBe(titre("Cours"));
    // A click of a script, which moves no focus: the heading still has it.
    act(() => screen.getByRole("tab", { name: "deux" }).click());
    expect(document.activeElement).toBe(screen.getByRole("tab", { name: "deux" }));
  });

  it("a screen that marks a group opens on the group's first control", async () => {
    const utilisateur = afficher();
    await suivre(utilisateur, "Groupe");
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Première" }));
  });

  it("a heading drawn again while it holds the focus hands it to the new one, until the teacher moves", async () => {
    const utilisateur = afficher();
    await suivre(utilisateur, "Redessiné");
    const premier = titre("Redessiné");
    expect(document.activeElement).toBe(premier);
    act(() => screen.getByRole("button", { name: "Charger" }).click());
    const second = titre("Redessiné");
    expect(second).not.toBe(premier);
    await waitFor(() => expect(document.activeElement).toBe(second));
  });
});

describe("useFocusALaVue", () => {
  it("back from a view of the same screen, the focus is on the button that opened it", async () => {
    const utilisateur = afficher("/vues");
    screen.getByRole("button", { name: "Détail" }).focus();
    await utilisateur.keyboard("{Enter}");
    expect(screen.queryByRole("heading")).toBeNull();
    screen.getByRole("button", { name: "Revenir" }).focus();
    await utilisateur.keyboard("{Enter}");
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Détail" }));
  });
});
