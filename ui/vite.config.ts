import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { readFileSync } from "node:fs";
import { contentSecurityPolicyPlugin } from "./contentSecurityPolicy";

// Exports name the version that wrote them.
const { version } = JSON.parse(readFileSync(new URL("./package.json", import.meta.url), "utf8")) as { version: string };

// The shell embeds the built page with fixed file names, so the output has no
// hashes: one HTML file, the page's script, the Analytics tab's script (its one
// dynamic import), one style sheet, fonts.
export default defineConfig({
  plugins: [react(), tailwindcss(), contentSecurityPolicyPlugin()],
  base: "./",
  define: { __VORLA_VERSION__: JSON.stringify(version) },
  // The sync merge's worker, under a fixed name like the rest.
  worker: {
    format: "es",
    rolldownOptions: { output: { entryFileNames: "assets/[name].js" } },
  },
  build: {
    outDir: process.env.VORLA_PAGE_OUT ?? "dist",
    emptyOutDir: true,
    assetsInlineLimit: 0,
    cssCodeSplit: false,
    modulePreload: false,
    rolldownOptions: {
      output: {
        entryFileNames: "assets/index.js",
        chunkFileNames: "assets/[name].js",
        assetFileNames: "assets/[name][extname]",
      },
    },
  },
  test: {
    include: ["{app,domain,state,platform,features,kit,testing}/**/*.test.ts?(x)"],
  },
});
