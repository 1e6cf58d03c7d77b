import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    include: ["packages/core/src/**/*.test.ts", "interface/**/*.test.{ts,tsx}"],
    environment: "node",
    setupFiles: ["interface/test/configuration.ts"],
    testTimeout: 120_000,
    hookTimeout: 120_000,
  },
});
