import { defineConfig } from "vite";
import { fileURLToPath } from "node:url";

// One page, one entry script, one stylesheet and the font files, plus the
// chunks of the heavy libraries (PDF, spreadsheet, QR) that the entry loads
// on first use: the host embeds exactly what lands in dist/, so nothing may
// be inlined as a data address (the page's policy refuses data: fonts).
export default defineConfig({
  root: fileURLToPath(new URL(".", import.meta.url)),
  base: "/",
  publicDir: false,
  build: {
    outDir: fileURLToPath(new URL("../dist", import.meta.url)),
    emptyOutDir: true,
    assetsInlineLimit: 0,
    cssCodeSplit: false,
    // The preload helper would add link elements; the chunks come from
    // memory anyway.
    modulePreload: false,
    sourcemap: false,
    target: "safari16",
    chunkSizeWarningLimit: 4096,
  },
  // The PDF worker is a module of the app's own origin, like the entry.
  worker: { format: "es" },
});
