import { defineConfig } from "vite";
import { fileURLToPath } from "node:url";

// One page, one script bundle, one stylesheet and the font files: the host
// embeds exactly what lands in dist/, so nothing may be inlined as a data
// address (the page's policy refuses data: fonts) or split into chunks.
export default defineConfig({
  root: fileURLToPath(new URL(".", import.meta.url)),
  base: "/",
  publicDir: false,
  build: {
    outDir: fileURLToPath(new URL("../dist", import.meta.url)),
    emptyOutDir: true,
    assetsInlineLimit: 0,
    cssCodeSplit: false,
    modulePreload: false,
    sourcemap: false,
    target: "safari16",
    rollupOptions: {
      output: { inlineDynamicImports: true },
    },
  },
});
