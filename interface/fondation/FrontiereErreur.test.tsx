// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { useEffect } from "react";
import { Route, Routes, useNavigate } from "react-router-dom";
import { afterEach, describe, expect, it } from "vitest";
import { erreursAttendues } from "../test/erreursConsole";
import { FrontiereErreur } from "./FrontiereErreur";
import { Routeur } from "./Routeur";

let montages = 0;
let naviguer: (chemin: string) => void = () => undefined;

// Outside the boundaries, so that it is mounted whatever the screen does.
function Navigation() {
  const n = useNavigate();
  useEffect(() => {
    naviguer = n;
  }, [n]);
  return null;
}

function Espace({ casse }: { casse?: boolean }) {
  useEffect(() => {
    montages += 1;
  }, []);
  if (casse) throw new Error("ligne abîmée");
  return <p>espace</p>;
}

function afficher(depart: string) {
  montages = 0;
  render(
    <Routeur initialEntries={[depart]}>
      <Navigation />
      <Routes>
        <Route
          path="/cours/:id/*"
          element={
            <FrontiereErreur>
              <Espace />
            </FrontiereErreur>
          }
        />
        <Route
          path="/casse"
          element={
            <FrontiereErreur>
              <Espace casse />
            </FrontiereErreur>
          }
        />
        <Route
          path="/"
          element={
            <FrontiereErreur>
              <Espace />
            </FrontiereErreur>
          }
        />
      </Routes>
    </Routeur>,
  );
}

describe("FrontiereErreur", () => {
  afterEach(cleanup);

  it("keeps a screen while the teacher moves inside it, and draws the next screen afresh", () => {
    afficher("/cours/12/seances");
    act(() => naviguer("/cours/12/notes"));
    act(() => naviguer("/cours/12/statistiques?sel=a"));
    expect(montages).toBe(1);
    act(() => naviguer("/cours/120/notes"));
    expect(montages).toBe(2);
  });

  it("shows the failure of one screen and lets the next one draw", async () => {
    const rapports = await erreursAttendues("ligne abîmée", () => {
      afficher("/casse");
      expect(screen.getByRole("alert").textContent).toBe("Cet écran n'a pas pu s'afficher : ligne abîmée");
      act(() => naviguer("/"));
      expect(screen.getByText("espace")).toBeTruthy();
    });
    expect(rapports).not.toHaveLength(0);
  });
});
