import { lazy, Suspense, useCallback, useState } from "react";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "../kit/tabs";
import { AnalyticsTabIcon, TasksTabIcon } from "../kit/icons";
import { ClearAllControl } from "../features/tasks/ClearAllControl";
import { TaskListView } from "../features/tasks/TaskListView";
import { ThemeSwitch } from "../features/theme/ThemeSwitch";
import { SaveFailureNotice } from "../features/shared/SaveFailureNotice";
import { SyncProblemNotice } from "../features/sync/SyncProblemNotice";
import { HeaderMenu } from "./HeaderMenu";
import { AwayWatch } from "../features/away/AwayWatch";
import { PaceWatch } from "../features/pace/PaceWatch";
import { TransferProvider } from "../features/transfer/TransferProvider";
import { GoalEditingProvider } from "../features/goal/GoalEditing";
import { useShowTodayRequests } from "./useShowTodayRequests";
import { usePageActions } from "./usePageActions";

// The charts and the range calendar are more than half of the page's script: they live in
// their own file, read when the Analytics tab is first wanted, so the popup and the Tasks
// tab never parse them. Pointing at the tab starts the read, ahead of the click.
let analyticsModule: Promise<typeof import("../features/analytics/AnalyticsView")> | null = null;
const loadAnalytics = () => (analyticsModule ??= import("../features/analytics/AnalyticsView"));
const AnalyticsView = lazy(() => loadAnalytics().then((module) => ({ default: module.AnalyticsView })));

/** The main window: header with title, section tabs and controls above one centred column. */
export function MainLayout() {
  const [tab, setTab] = useState("tasks");
  const showTasks = useCallback(() => setTab("tasks"), []);
  useShowTodayRequests(showTasks);
  usePageActions(showTasks);
  return (
    <TransferProvider>
      <GoalEditingProvider>
        <Tabs value={tab} onValueChange={setTab} className="min-h-screen gap-0 bg-background text-foreground">
          {/* Stays at the top while long lists and Analytics scroll under it. */}
          <header
            data-slot="main-header"
            className="sticky top-0 z-40 grid grid-cols-[1fr_auto_1fr] items-center border-b border-border bg-background px-6 py-3"
          >
            <h1 className="text-sm font-semibold tracking-tight text-foreground">Vorla</h1>
            <TabsList aria-label="Main sections">
              <TabsTrigger value="tasks">
                <TasksTabIcon className="size-4" aria-hidden />
                Tasks
              </TabsTrigger>
              <TabsTrigger value="analytics" onPointerEnter={loadAnalytics} onFocus={loadAnalytics}>
                <AnalyticsTabIcon className="size-4" aria-hidden />
                Analytics
              </TabsTrigger>
            </TabsList>
            <div className="flex items-center justify-end gap-2">
              <ClearAllControl />
              <ThemeSwitch />
              <HeaderMenu />
            </div>
          </header>
          <SaveFailureNotice />
          <SyncProblemNotice />
          <AwayWatch />
          <PaceWatch />
          <main data-slot="main-content" className="mx-auto flex w-full max-w-[768px] flex-1 flex-col p-6">
            <TabsContent value="tasks" className="flex flex-1 flex-col">
              <TaskListView />
            </TabsContent>
            <TabsContent value="analytics" className="flex flex-1 flex-col">
              <Suspense fallback={null}>
                <AnalyticsView />
              </Suspense>
            </TabsContent>
          </main>
        </Tabs>
      </GoalEditingProvider>
    </TransferProvider>
  );
}
