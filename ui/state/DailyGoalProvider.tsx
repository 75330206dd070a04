import { createContext, useCallback, useContext, useEffect, useMemo, type ReactNode } from "react";
import { DAILY_GOAL_KEY, encodeDailyGoal, parseDailyGoal, type DailyGoal } from "../domain/dailyGoal";
import { browserStorage, type KeyValueStorage } from "../platform/storage";
import { useStoredValue } from "./useStoredValue";
import { useTaskActions } from "./useTasks";

interface DailyGoalValue {
  goal: DailyGoal;
  setGoal: (next: DailyGoal) => void;
}

const DailyGoalContext = createContext<DailyGoalValue | null>(null);

/**
 * The daily goal for everything in the window that shows or changes it,
 * following changes made in the other window. The window's store has it too,
 * for the tray's tooltip.
 */
export function DailyGoalProvider({
  children,
  storage = browserStorage,
}: {
  children: ReactNode;
  storage?: KeyValueStorage;
}) {
  const [goal, setCurrent] = useStoredValue(storage, DAILY_GOAL_KEY, parseDailyGoal, null);
  const { setDailyGoal } = useTaskActions();
  useEffect(() => setDailyGoal(goal), [goal, setDailyGoal]);

  const setGoal = useCallback(
    (next: DailyGoal) => {
      try {
        storage.setItem(DAILY_GOAL_KEY, encodeDailyGoal(next));
      } catch {
        // The goal still applies in this window; it just is not remembered.
      }
      setCurrent(next);
    },
    [storage, setCurrent],
  );

  const value = useMemo(() => ({ goal, setGoal }), [goal, setGoal]);
  return <DailyGoalContext.Provider value={value}>{children}</DailyGoalContext.Provider>;
}

export function useDailyGoal(): DailyGoalValue {
  const value = useContext(DailyGoalContext);
  if (!value) throw new Error("useDailyGoal must be used inside a DailyGoalProvider");
  return value;
}
