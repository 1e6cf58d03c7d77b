import { defineConfig } from "vitest/config";

// The window tests drive the real program: one at a time, with room for the
// web view to start. A test waits for several conditions in turn, each up to
// its own limit: on a loaded machine their sum needs minutes, not one.
export default defineConfig({
  test: {
    include: ["tests/e2e/**/*.e2e.ts"],
    environment: "node",
    testTimeout: 180_000,
    hookTimeout: 120_000,
    fileParallelism: false,
    pool: "forks",
  },
});
