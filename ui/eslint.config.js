import js from "@eslint/js";
import globals from "globals";
import reactHooks from "eslint-plugin-react-hooks";
import tseslint from "typescript-eslint";

// The only parts of main/ the popup may use: the rest of the main window is
// free to change without looking at the popup.
const sharedMainViews = [
  "SaveFailureNotice",
  "tasks/AddTaskForm",
  "tasks/CompactTaskRow",
  "tasks/DeleteTaskDialog",
  "tasks/listFocus",
  "theme/useThemeController",
];

export default tseslint.config(
  { ignores: ["dist", "node_modules", "test-results"] },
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
    files: ["popup/**/*.{ts,tsx}"],
    rules: {
      "no-restricted-imports": [
        "error",
        {
          patterns: [
            {
              regex: `^(\\.\\./)+main/(?!(${sharedMainViews.join("|")})$)`,
              message: `The popup uses only these parts of main/: ${sharedMainViews.join(", ")}.`,
            },
          ],
        },
      ],
    },
  },
);
