// Measurements of the data layer on a heavy teacher's file, through the real
// host service. Figures are printed; nothing is asserted. Run from the
// repository root: npx vitest run --config interface/donnees/banc/vitest.banc.config.ts
import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    include: ["interface/donnees/banc/*.banc.ts"],
    environment: "node",
    testTimeout: 600_000,
    hookTimeout: 600_000,
  },
});
