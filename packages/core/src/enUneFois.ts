// A computation made in parts (a generator that pauses between them) run to
// its end without pausing.
export function enUneFois<T>(calcul: Generator<void, T>): T {
  for (;;) {
    const pas = calcul.next();
    if (pas.done) return pas.value;
  }
}
