import { MemoryRouter } from "react-router-dom";
import type { MemoryRouterProps } from "react-router-dom";

// The program's router, in memory (the page has no address bar), with the
// next major version's flags decided, so the router warns of neither:
// relative links inside splat routes resolve from the route itself (taken);
// navigation wrapped in a transition is not taken: in the real window, at
// 900×620, a course's tab opened from the rail then never showed its rows.
const futur = { v7_startTransition: false, v7_relativeSplatPath: true } as const;

export function Routeur(props: Omit<MemoryRouterProps, "future">) {
  return <MemoryRouter {...props} future={futur} />;
}
