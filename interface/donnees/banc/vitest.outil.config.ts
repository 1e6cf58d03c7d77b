// The heavy teacher's data file for looking at the real program; see
// scripts/fichier-charge.sh.
import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    include: ["interface/donnees/banc/*.outil.ts"],
    environment: "node",
    testTimeout: 600_000,
    hookTimeout: 600_000,
  },
});
