import { useEffect } from "react";
import { TasksProvider } from "../store/TasksProvider";
import { PopupView } from "../popup/PopupView";
import { MainLayout } from "./MainLayout";
import { AwaySettingsProvider } from "./away/AwaySettingsProvider";
import { pageModeFrom } from "./mode";

// Read once: a window never changes its view.
const mode = pageModeFrom(window.location.search);

export function AppRoot() {
  // The moment the window's view first stood on screen, for the start-up benchmark.
  useEffect(() => {
    performance.mark("vorla-first-render");
  }, []);
  return (
    <TasksProvider>
      <div data-view={mode} className="contents">
        {mode === "popup" ? (
          <PopupView />
        ) : (
          <AwaySettingsProvider>
            <MainLayout />
          </AwaySettingsProvider>
        )}
      </div>
    </TasksProvider>
  );
}
