import { defineConfig } from "vite";
import type { Plugin } from "vite";
import { fileURLToPath } from "node:url";
import { policesDejaVu } from "./policesDejaVu";

// The text faces are asked for with the page itself: they arrive while the
// entry script is fetched and compiled, instead of competing with the
// start-up's host calls once it runs.
function prechargerPolices(): Plugin {
  return {
    name: "velmor-precharger-polices",
    apply: "build",
    transformIndexHtml: {
      order: "post",
      handler(_html, { bundle }) {
        return Object.keys(bundle ?? {})
          .filter((nom) => nom.endsWith(".woff2"))
          .sort()
          .map((nom) => ({
            tag: "link",
            attrs: { rel: "preload", href: `/${nom}`, as: "font", type: "font/woff2", crossorigin: "" },
            injectTo: "head" as const,
          }));
      },
    },
  };
}

// One page, one entry script, one stylesheet and the font files, plus the
// chunks of the heavy libraries (PDF, spreadsheet, QR) that the entry loads
// on first use: the host embeds exactly what lands in dist/, so nothing may
// be inlined as a data address (the page's policy refuses data: fonts).
export default defineConfig({
  root: fileURLToPath(new URL(".", import.meta.url)),
  base: "/",
  publicDir: false,
  plugins: [prechargerPolices(), policesDejaVu()],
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
    // The PDF scripts carry their four faces, some 4 MB.
    chunkSizeWarningLimit: 5120,
  },
  // The PDF worker is a module of the app's own origin, like the entry.
  worker: { format: "es", plugins: () => [policesDejaVu()] },
});
