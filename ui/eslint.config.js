import { readdirSync } from "node:fs";
import js from "@eslint/js";
import globals from "globals";
import importPlugin, { createNodeResolver } from "eslint-plugin-import-x";
import reactHooks from "eslint-plugin-react-hooks";
import tseslint from "typescript-eslint";

// The page's layers, each a folder. A layer imports only those below it:
// app (entry points) > features > state > platform > domain; kit stands
// beside them and imports none of them; testing serves the tests alone.
const below = {
  app: [],
  features: ["app"],
  state: ["app", "features", "kit"],
  platform: ["app", "features", "state", "kit"],
  domain: ["app", "features", "state", "platform", "kit"],
  kit: ["app", "features", "state", "platform", "domain"],
  testing: ["app", "features"],
};

const layerZones = Object.entries(below).flatMap(([target, forbidden]) =>
  forbidden.map((from) => ({
    target: `./${target}`,
    from: `./${from}`,
    message:
      target === "kit"
        ? "kit/ holds the shared controls and imports no other layer."
        : `${target}/ may not import ${from}/: ${target}/ sits below it.`,
  })),
);

// A feature imports no other feature; what two of them show alike lives in
// features/shared, which imports no feature.
const featureZones = readdirSync(new URL("./features", import.meta.url), { withFileTypes: true })
  .filter((entry) => entry.isDirectory())
  .map(({ name }) => ({
    target: `./features/${name}`,
    from: "./features",
    except: name === "shared" ? ["./shared"] : [`./${name}`, "./shared"],
    message:
      name === "shared"
        ? "features/shared imports no feature."
        : "Features do not import each other: move what they share to features/shared.",
  }));

// The browser tests drive the built page and share only the test helpers with it.
const e2eZone = {
  target: "./e2e",
  from: ".",
  except: ["./e2e", "./testing", "./node_modules"],
  message: "Browser tests use the built page, not its sources.",
};

// Only tests may use the test helpers.
const testingZone = {
  target: ["./app", "./domain", "./state", "./platform", "./features", "./kit"],
  from: "./testing",
  message: "Only tests use testing/.",
};

const zones = [...layerZones, ...featureZones, e2eZone];
const tests = ["**/*.test.{ts,tsx}", "**/*.bench.ts"];

export default tseslint.config(
  { ignores: ["dist", "node_modules", "test-results"] },
  {
    files: ["**/*.{ts,tsx,js,mjs}"],
    plugins: { import: importPlugin },
    settings: {
      "import-x/parsers": { "@typescript-eslint/parser": [".ts", ".tsx"] },
      "import-x/resolver-next": [createNodeResolver({ extensions: [".ts", ".tsx", ".mjs", ".js"] })],
    },
    rules: {
      "import/no-cycle": "error",
      "import/no-restricted-paths": ["error", { zones: [...zones, testingZone] }],
    },
  },
  {
    files: tests,
    rules: { "import/no-restricted-paths": ["error", { zones }] },
  },
  {
    extends: [js.configs.recommended, ...tseslint.configs.recommended],
    files: ["**/*.{ts,tsx}"],
    languageOptions: { ecmaVersion: 2022, globals: { ...globals.browser, ...globals.node } },
    plugins: { "react-hooks": reactHooks },
    rules: {
      ...reactHooks.configs.recommended.rules,
      "@typescript-eslint/no-unused-vars": ["error", { argsIgnorePattern: "^_" }],
    },
  },
  {
    // The browser tests: Node, and the page's window inside `evaluate`.
    extends: [js.configs.recommended],
    files: ["**/*.{js,mjs}"],
    languageOptions: { ecmaVersion: 2022, globals: { ...globals.browser, ...globals.node } },
    rules: { "no-unused-vars": ["error", { argsIgnorePattern: "^_" }] },
  },
  {
    // Pure logic: no React, no page and no shell.
    files: ["domain/**/*.{ts,tsx}"],
    rules: {
      "no-restricted-imports": [
        "error",
        {
          patterns: [
            {
              regex: "^(react|react-dom|motion|recharts|react-day-picker|lucide-react|@base-ui)(/|$)",
              message: "domain/ holds pure logic: no React or views.",
            },
          ],
        },
      ],
      "no-restricted-globals": [
        "error",
        ...["window", "document", "localStorage", "sessionStorage", "navigator", "location"].map((name) => ({
          name,
          message: "domain/ holds pure logic: the page and its storage are reached through state/ and platform/.",
        })),
      ],
    },
  },
);
