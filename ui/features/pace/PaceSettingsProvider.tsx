import { createContext, useCallback, useContext, useMemo, useState, type ReactNode } from "react";
import { browserStorage, type KeyValueStorage } from "../../platform/storage";
import { useStoredValue } from "../../state/useStoredValue";
import {
  DEFAULT_FOCUS_CYCLES,
  encodeFocusCycles,
  FOCUS_CYCLES_KEY,
  parseFocusCycles,
  type FocusCycleSettings,
} from "../../domain/focusCycle";
import {
  DAILY_GOAL_KEY,
  DEFAULT_REMINDERS,
  encodeReminders,
  parseDailyGoal,
  parseReminders,
  REMINDERS_KEY,
  type ReminderSettings,
} from "../../domain/reminders";

interface PaceSettingsValue {
  cycles: FocusCycleSettings;
  setCycles: (next: FocusCycleSettings) => void;
  reminders: ReminderSettings;
  setReminders: (next: ReminderSettings) => void;
  /** The daily goal set elsewhere; null when there is none. */
  goal: { hours: number } | null;
  /** Whether the dialog with the lengths and times is open. */
  editing: boolean;
  setEditing: (open: boolean) => void;
}

const PaceSettingsContext = createContext<PaceSettingsValue | null>(null);

function useSharedSetting<T>(
  storage: KeyValueStorage,
  key: string,
  parse: (text: string | null) => T,
  fallback: T,
  encode: (value: T) => string,
) {
  const [value, setCurrent] = useStoredValue(storage, key, parse, fallback);
  const set = useCallback(
    (next: T) => {
      try {
        storage.setItem(key, encode(next));
      } catch {
        // The choice still applies in this window; it just is not remembered.
      }
      setCurrent(next);
    },
    [storage, key, encode, setCurrent],
  );
  return [value, set] as const;
}

/** The focus cycles' and the reminders' settings for the main window, following the other window's changes. */
export function PaceSettingsProvider({
  children,
  storage = browserStorage,
}: {
  children: ReactNode;
  storage?: KeyValueStorage;
}) {
  const [cycles, setCycles] = useSharedSetting(
    storage,
    FOCUS_CYCLES_KEY,
    parseFocusCycles,
    DEFAULT_FOCUS_CYCLES,
    encodeFocusCycles,
  );
  const [reminders, setReminders] = useSharedSetting(
    storage,
    REMINDERS_KEY,
    parseReminders,
    DEFAULT_REMINDERS,
    encodeReminders,
  );
  const [goal] = useStoredValue(storage, DAILY_GOAL_KEY, parseDailyGoal, null);
  const [editing, setEditing] = useState(false);
  const value = useMemo(
    () => ({ cycles, setCycles, reminders, setReminders, goal, editing, setEditing }),
    [cycles, setCycles, reminders, setReminders, goal, editing],
  );
  return <PaceSettingsContext.Provider value={value}>{children}</PaceSettingsContext.Provider>;
}

export function usePaceSettings(): PaceSettingsValue {
  const value = useContext(PaceSettingsContext);
  if (!value) throw new Error("usePaceSettings must be used inside a PaceSettingsProvider");
  return value;
}
