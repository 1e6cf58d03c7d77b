// Measurements of the course data loader on a heavy file, through the real
// host service. Figures are printed; nothing is asserted. Run from the
// repository root: npx vitest run --config interface/fondation/vitest.banc.config.ts
import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    include: ["interface/fondation/*.banc.tsx"],
    environment: "jsdom",
    testTimeout: 600_000,
    hookTimeout: 600_000,
  },
});
