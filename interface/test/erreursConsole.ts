// A component that throws is reported on the console by jsdom and by React.
// A test whose point is that failure runs it through `erreursAttendues`: the
// reports that mention the expected text (and React's follow-up line) are
// taken and given back for the test to assert, so a passing run prints
// nothing; any other report is printed as usual.

const suiteReact = "The above error occurred";

export async function erreursAttendues(attendu: string, action: () => unknown): Promise<string[]> {
  const original = console.error;
  const messages: string[] = [];
  console.error = (...args: unknown[]) => {
    messages.push(args.map((a) => (a instanceof Error ? `${a.name}: ${a.message}` : String(a))).join(" "));
  };
  try {
    await action();
  } finally {
    console.error = original;
  }
  const attendus = messages.filter((m) => m.includes(attendu));
  for (const m of messages) if (!m.includes(attendu) && !m.includes(suiteReact)) console.error(m);
  return attendus;
}
