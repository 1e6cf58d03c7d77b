// The pictures that stand for a student row's actions where the list is too
// narrow for their words; the words stay in the button, read by assistive
// technology and shown as its tooltip.
const traces = {
  modifier: "M3 13h2.5l7-7L10 3.5l-7 7V13zM8.5 5l2.5 2.5",
  abandon: "M8 2.5a5.5 5.5 0 1 0 0 11 5.5 5.5 0 0 0 0-11zM4.1 11.9l7.8-7.8",
  reactiver: "M3.5 8a4.5 4.5 0 1 0 1.3-3.2M3.5 2.5v3h3",
  supprimer: "M2.5 4.5h11M6.5 4.5v-2h3v2M4 4.5l.8 9h6.4l.8-9",
} as const;

export type NomIcone = keyof typeof traces;

export function IconeAction({ nom }: { nom: NomIcone }) {
  return (
    <svg className="icone" width="14" height="14" viewBox="0 0 16 16" aria-hidden="true" focusable="false">
      <path
        d={traces[nom]}
        fill="none"
        stroke="currentColor"
        strokeWidth="1.5"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
    </svg>
  );
}
