import { useEffect } from "react";
import { MotionConfig } from "motion/react";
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
    <TasksProvider quietWhenHidden={mode === "popup"}>
      {/* With the desktop's animations off, rows and lists no longer slide (they still fade). */}
      <MotionConfig reducedMotion="user">
        <div data-view={mode} className="contents">
          {mode === "popup" ? (
            <PopupView />
          ) : (
            <AwaySettingsProvider>
              <MainLayout />
            </AwaySettingsProvider>
          )}
        </div>
      </MotionConfig>
    </TasksProvider>
  );
}
