// Every suite of the page side, one project each; always name the one to run
// (`npx vitest run --project interface`): without --project every project
// runs, the window tests and the benchmarks included.
import { defineConfig } from "vitest/config";
import { policesDejaVu } from "./interface/policesDejaVu";

// Files one after the other in one child process (each file still gets its
// own modules): the only way a project can keep its files from running side
// by side, the run-wide fileParallelism being no project option.
const unFichierALaFois = { pool: "forks", poolOptions: { forks: { singleFork: true } } } as const;

const siNomme = <Projet>(variable: string, projet: Projet): Projet[] => (process.env[variable] ? [projet] : []);

export default defineConfig({
  test: {
    projects: [
      {
        // The PDFs' second face, as the build gives it.
        plugins: [policesDejaVu()],
        test: {
          name: "interface",
          include: ["packages/core/src/**/*.test.ts", "interface/**/*.test.{ts,tsx}", "scripts/*.test.ts"],
          environment: "node",
          setupFiles: ["interface/test/configuration.ts"],
          testTimeout: 120_000,
          hookTimeout: 120_000,
        },
      },
      {
        // The window tests drive the real program: one at a time, with room
        // for the web view to start. A test waits for several conditions in
        // turn, each up to its own limit: on a loaded machine their sum needs
        // minutes, not one.
        test: {
          name: "fenetre",
          include: ["tests/e2e/**/*.e2e.ts"],
          environment: "node",
          testTimeout: 180_000,
          hookTimeout: 120_000,
          ...unFichierALaFois,
        },
      },
      // Benchmarks: figures are printed, nothing is asserted; one at a time,
      // so that none measures beside another (`--project 'mesures*'` runs all).
      {
        test: {
          name: "mesures",
          include: ["bench/**/*.mesure.ts"],
          exclude: ["bench/amphi.mesure.ts", "bench/centMille.mesure.ts"],
          environment: "node",
          testTimeout: 180_000,
          hookTimeout: 60_000,
          ...unFichierALaFois,
        },
      },
      {
        // A class of 40 beside a lecture hall of 300 in the real window: its
        // file takes a few minutes to write.
        test: {
          name: "mesures-amphi",
          include: ["bench/amphi.mesure.ts"],
          environment: "node",
          testTimeout: 900_000,
          hookTimeout: 300_000,
          ...unFichierALaFois,
        },
      },
      {
        // A lecture hall of 100 000 in the real window: its file takes
        // minutes to write, a screen's first draw may take more than one.
        test: {
          name: "mesures-centmille",
          include: ["bench/centMille.mesure.ts"],
          environment: "node",
          testTimeout: 3_600_000,
          hookTimeout: 1_800_000,
          ...unFichierALaFois,
        },
      },
      {
        // The course data loader on a heavy file, through the real host service.
        test: {
          name: "mesures-cours",
          include: ["interface/fondation/*.banc.tsx"],
          environment: "jsdom",
          testTimeout: 600_000,
          hookTimeout: 600_000,
          ...unFichierALaFois,
        },
      },
      {
        // The data layer's reads on a heavy teacher's file.
        test: {
          name: "mesures-donnees",
          include: ["interface/donnees/banc/*.banc.ts"],
          environment: "node",
          testTimeout: 600_000,
          hookTimeout: 600_000,
          ...unFichierALaFois,
        },
      },
      // The tools write the file their script names (scripts/regarder.sh,
      // scripts/fichier-charge.sh); without it they are no project, so that
      // a run of every project writes nothing.
      ...siNomme("VELMOR_CAPTURE", {
        test: {
          name: "outil-capture",
          include: ["tests/e2e/*.outil.ts"],
          environment: "node",
          testTimeout: 300_000,
          hookTimeout: 120_000,
        },
      }),
      ...siNomme("VELMOR_SORTIE", {
        test: {
          name: "outil-fichier",
          include: ["interface/donnees/banc/*.outil.ts"],
          environment: "node",
          testTimeout: 600_000,
          hookTimeout: 600_000,
        },
      }),
    ],
  },
});
