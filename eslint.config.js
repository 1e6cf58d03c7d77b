// The page's and the rules' lint. Type checking is tsc's; formatting is
// Prettier's.
import js from "@eslint/js";
import importX from "eslint-plugin-import-x";
import reactHooks from "eslint-plugin-react-hooks";
import tseslint from "typescript-eslint";

import sensDesImports from "./interface/sensDesImports.json" with { type: "json" };

// Each page folder may import only the folders below it (the same table as
// interface/sensDesImports.test.ts); the test helpers are open to all.
const dossiers = Object.keys(sensDesImports);
const zones = Object.entries(sensDesImports).flatMap(([dossier, permis]) =>
  dossiers
    .filter((autre) => autre !== dossier && !permis.includes(autre))
    .map((autre) => ({ target: `./interface/${dossier}`, from: `./interface/${autre}`, except: [] })),
);

export default tseslint.config(
  {
    ignores: ["**/node_modules/", "build/", "dist/", "**/*.js", "!eslint.config.js", "!src/plateforme/gtk/pont.js"],
  },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ["**/*.{ts,tsx}"],
    plugins: { "react-hooks": reactHooks, "import-x": importX },
    rules: {
      "react-hooks/rules-of-hooks": "error",
      // A ref is written in an effect or a handler, never while rendering.
      "react-hooks/refs": "error",
      // The loading hook takes its key as an effect does.
      "react-hooks/exhaustive-deps": ["error", { additionalHooks: "(useChargement)" }],
      "import-x/no-duplicates": "error",
      "import-x/no-restricted-paths": ["error", { zones }],
      "@typescript-eslint/no-unused-vars": ["error", { argsIgnorePattern: "^_", varsIgnorePattern: "^_" }],
    },
  },
  {
    // The scripts' checks run under Node.
    files: ["scripts/**/*.mjs"],
    languageOptions: { globals: { console: "readonly", process: "readonly" } },
  },
  {
    // The bridge the host places in its page: a plain script (no module)
    // run before the page's own, holding the invoke key.
    files: ["src/plateforme/gtk/pont.js"],
    languageOptions: {
      sourceType: "script",
      globals: {
        window: "readonly",
        crypto: "readonly",
        btoa: "readonly",
        atob: "readonly",
        Uint8Array: "readonly",
        ArrayBuffer: "readonly",
        Object: "readonly",
        Promise: "readonly",
        JSON: "readonly",
        Error: "readonly",
      },
    },
    rules: { strict: ["error", "function"], "no-implicit-globals": "error" },
  },
  {
    // Page folders only: packages/core has no React and no page imports.
    files: ["packages/core/src/**/*.ts"],
    rules: {
      "no-restricted-imports": ["error", { patterns: ["react", "react-*", "**/interface/**"] }],
    },
  },
);
