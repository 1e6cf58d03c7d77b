// @vitest-environment jsdom
import { act, render, screen } from "@testing-library/react";
import { useEffect } from "react";
import { MemoryRouter, Route, Routes, useNavigate } from "react-router-dom";
import { describe, expect, it } from "vitest";
import { FrontiereErreur } from "./FrontiereErreur";

let montages = 0;
let naviguer: (chemin: string) => void = () => undefined;

function Espace({ casse }: { casse?: boolean }) {
  naviguer = useNavigate();
  useEffect(() => {
    montages += 1;
  }, []);
  if (casse) throw new Error("ligne abîmée");
  return <p>espace</p>;
}

function afficher(depart: string) {
  montages = 0;
  render(
    <MemoryRouter initialEntries={[depart]}>
      <Routes>
        <Route path="/cours/:id/*" element={<FrontiereErreur><Espace /></FrontiereErreur>} />
        <Route path="/casse" element={<FrontiereErreur><Espace casse /></FrontiereErreur>} />
        <Route path="/" element={<FrontiereErreur><Espace /></FrontiereErreur>} />
      </Routes>
    </MemoryRouter>,
  );
}

describe("FrontiereErreur", () => {
  it("keeps a screen while the teacher moves inside it, and draws the next screen afresh", () => {
    afficher("/cours/12/seances");
    act(() => naviguer("/cours/12/notes"));
    act(() => naviguer("/cours/12/statistiques?sel=a"));
    expect(montages).toBe(1);
    act(() => naviguer("/cours/120/notes"));
    expect(montages).toBe(2);
  });

  it("shows the failure of one screen and lets the next one draw", () => {
    const erreurConsole = console.error;
    console.error = () => undefined;
    try {
      afficher("/casse");
      expect(screen.getByRole("alert").textContent).toBe("Cet écran n'a pas pu s'afficher : ligne abîmée");
      act(() => naviguer("/"));
      expect(screen.getByText("espace")).toBeTruthy();
    } finally {
      console.error = erreurConsole;
    }
  });
});
