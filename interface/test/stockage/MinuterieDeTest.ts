// Test support: timers that run only when the test says so.

import type { Minuterie } from "../../stockage/minuterie";

interface Repetition {
  action: () => void;
  periodeMs: number;
  active: boolean;
}

export class MinuterieDeTest implements Minuterie {
  private readonly repetitions: Repetition[] = [];

  repeter(action: () => void, periodeMs: number): () => void {
    const r: Repetition = { action, periodeMs, active: true };
    this.repetitions.push(r);
    return () => {
      r.active = false;
    };
  }

  // One tick of every running timer of that period.
  tic(periodeMs: number): void {
    for (const r of this.repetitions) if (r.active && r.periodeMs === periodeMs) r.action();
  }

  actives(): number[] {
    return this.repetitions.filter((r) => r.active).map((r) => r.periodeMs);
  }
}
