import { defineConfig } from "vitest/config";

// The window tests drive the real program: one at a time, with room for the
// web view to start.
export default defineConfig({
  test: {
    include: ["tests/e2e/**/*.e2e.ts"],
    environment: "node",
    testTimeout: 60000,
    hookTimeout: 60000,
    fileParallelism: false,
    pool: "forks",
  },
});
