import { useEffect } from "react";
import { MotionConfig } from "motion/react";
import { TasksProvider } from "../state/TasksProvider";
import { PopupView } from "../features/popup/PopupView";
import { MainLayout } from "./MainLayout";
import { AwaySettingsProvider } from "../features/away/AwaySettingsProvider";
import { PaceSettingsProvider } from "../features/pace/PaceSettingsProvider";
import { ShortcutsProvider } from "../features/shortcuts/ShortcutsProvider";
import { DailyGoalProvider } from "../state/DailyGoalProvider";
import { pageModeFrom, type PageMode } from "./mode";
import { UndoToast } from "../features/shared/UndoToast";
import { Tooltips } from "../kit/tooltip";
import { SyncProvider } from "../features/sync/SyncProvider";

// Read once: a window never changes its view.
const mode = pageModeFrom(window.location.search);

/** The view for the window's mode; the export page shows nothing and starts no store. */
export function AppRoot() {
  return mode === "export" ? null : <WindowView mode={mode} />;
}

function WindowView({ mode }: { mode: Exclude<PageMode, "export"> }) {
  // The moment the window's view first stood on screen, for the start-up benchmark.
  useEffect(() => {
    performance.mark("vorla-first-render");
  }, []);
  return (
    <TasksProvider quietWhenHidden={mode === "popup"}>
      {/* With the desktop's animations off, rows and lists no longer slide (they still fade). */}
      {/* Both windows: each sends the tray's tooltip, goal line included. */}
      <DailyGoalProvider>
        <MotionConfig reducedMotion="user">
          <div data-view={mode} className="contents">
            {mode === "popup" ? (
              <PopupView />
            ) : (
              <AwaySettingsProvider>
                <PaceSettingsProvider>
                  <ShortcutsProvider>
                    <SyncProvider>
                      <MainLayout />
                    </SyncProvider>
                  </ShortcutsProvider>
                </PaceSettingsProvider>
              </AwaySettingsProvider>
            )}
            {/* In the popup it keeps clear of the footer's buttons. */}
            <UndoToast regionClassName={mode === "popup" ? "bottom-14 narrow:bottom-11" : undefined} />
            <Tooltips />
          </div>
        </MotionConfig>
      </DailyGoalProvider>
    </TasksProvider>
  );
}
