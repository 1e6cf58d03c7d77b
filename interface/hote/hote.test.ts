import { describe, expect, it } from "vitest";

import { currentHostWindow } from "./hote";
import { utiliserPilote } from "../test/pilote";

const pilote = utiliserPilote();

describe("window through the driver", () => {
  it("keeps the window open while a close listener exists, then destroys it", async () => {
    const recu: string[] = [];
    let fin: () => void = () => {};
    const detruite = new Promise<void>((r) => (fin = r));
    await currentHostWindow().onCloseRequested(async (attempt) => {
      recu.push(attempt.event);
      queueMicrotask(fin);
    });
    expect(await pilote.transport().demanderFermeture()).toBe(false);
    await detruite;
    await expect.poll(() => pilote.transport().fenetreDetruite()).toBe(true);
    expect(recu).toEqual(["velmor://close-requested"]);
  });
});
