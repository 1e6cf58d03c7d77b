import { MemoryRouter } from "react-router-dom";
import type { MemoryRouterProps } from "react-router-dom";

// The program's router, in memory (the page has no address bar), with the
// next major version's behaviour taken now: navigation in a transition, so a
// screen whose script is still loading leaves the previous one in place, and
// relative links inside splat routes resolved from the route itself.
const futur = { v7_startTransition: true, v7_relativeSplatPath: true } as const;

export function Routeur(props: Omit<MemoryRouterProps, "future">) {
  return <MemoryRouter {...props} future={futur} />;
}
