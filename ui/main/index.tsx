import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "../kit/styles.css";
import { AppRoot } from "./AppRoot";
import { installExportHook } from "./exportHook";
import { pageModeFrom } from "./mode";

// The command line's export is answered by the main window or by the export page.
if (pageModeFrom(window.location.search) !== "popup") installExportHook();

const container = document.getElementById("root");
if (container) {
  createRoot(container).render(
    <StrictMode>
      <AppRoot />
    </StrictMode>,
  );
}
