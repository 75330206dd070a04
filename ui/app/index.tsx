import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "../kit/styles.css";
import { AppRoot } from "./AppRoot";
import { installExportHook } from "./exportHook";
import { pageModeFrom } from "./mode";

const mode = pageModeFrom(window.location.search);
// For the style sheet: only the main window's page keeps room for its scrollbar.
document.documentElement.dataset.page = mode;
// The command line's export is answered by the main window or by the export page.
if (mode !== "popup") installExportHook();

const container = document.getElementById("root");
if (container) {
  createRoot(container).render(
    <StrictMode>
      <AppRoot />
    </StrictMode>,
  );
}
