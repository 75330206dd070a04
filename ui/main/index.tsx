import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "../kit/styles.css";
import { AppRoot } from "./AppRoot";

const container = document.getElementById("root");
if (container) {
  createRoot(container).render(
    <StrictMode>
      <AppRoot />
    </StrictMode>,
  );
}
