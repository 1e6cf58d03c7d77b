import { MemoryRouter } from "react-router-dom";
import type { MemoryRouterProps } from "react-router-dom";

// The program's router, in memory (the page has no address bar), with the
// next major version's flags decided, so the router warns of neither:
// relative links inside splat routes resolve from the route itself (taken);
// navigation wrapped in a transition is not taken: the screen being left
// would stay drawn, and take clicks, until the next one's chunk has loaded,
// so a second click on a slow machine lands on the old screen (seen in the
// window: a row of the home clicked after "Établissements et classes" opened
// a course).
const futur = { v7_startTransition: false, v7_relativeSplatPath: true } as const;

export function Routeur(props: Omit<MemoryRouterProps, "future">) {
  return <MemoryRouter {...props} future={futur} />;
}
