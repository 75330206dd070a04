import { createContext, useCallback, useContext, useEffect, useMemo, useState, type ReactNode } from "react";
import { hasNativeShell, invoke } from "../../platform/invoke";
import { browserStorage, type KeyValueStorage } from "../../platform/storage";
import { useStoredValue } from "../../state/useStoredValue";
import {
  AWAY_SETTINGS_KEY,
  DEFAULT_AWAY_SETTINGS,
  encodeAwaySettings,
  parseAwaySettings,
  type AwaySettings,
} from "./awaySettings";

interface AwaySettingsValue {
  settings: AwaySettings;
  setSettings: (next: AwaySettings) => void;
  /** False once the shell says the desktop cannot tell how long the user has been inactive. */
  reportsInactivity: boolean;
}

/** The shell's answer; without a shell, or without an answer, inactivity counts as reported. */
async function askIdleSupport(): Promise<boolean> {
  if (!hasNativeShell()) return true;
  try {
    return (await invoke("read_idle_support")) !== false;
  } catch {
    return true;
  }
}

const AwaySettingsContext = createContext<AwaySettingsValue | null>(null);

/**
 * The away-detection settings for everything in the main window that reads or
 * changes them, following changes made in the other window.
 */
export function AwaySettingsProvider({
  children,
  storage = browserStorage,
  readIdleSupport = askIdleSupport,
}: {
  children: ReactNode;
  storage?: KeyValueStorage;
  readIdleSupport?: () => Promise<boolean>;
}) {
  const [settings, setCurrent] = useStoredValue(storage, AWAY_SETTINGS_KEY, parseAwaySettings, DEFAULT_AWAY_SETTINGS);
  const [reportsInactivity, setReportsInactivity] = useState(true);

  // Asked once: the desktop does not change under a running app.
  useEffect(() => {
    let current = true;
    void readIdleSupport().then((reported) => {
      if (current) setReportsInactivity(reported);
    });
    return () => {
      current = false;
    };
  }, [readIdleSupport]);

  const setSettings = useCallback(
    (next: AwaySettings) => {
      try {
        storage.setItem(AWAY_SETTINGS_KEY, encodeAwaySettings(next));
      } catch {
        // The choice still applies in this window; it just is not remembered.
      }
      setCurrent(next);
    },
    [storage, setCurrent],
  );

  const value = useMemo(
    () => ({ settings, setSettings, reportsInactivity }),
    [settings, setSettings, reportsInactivity],
  );
  return <AwaySettingsContext.Provider value={value}>{children}</AwaySettingsContext.Provider>;
}

export function useAwaySettings(): AwaySettingsValue {
  const value = useContext(AwaySettingsContext);
  if (!value) throw new Error("useAwaySettings must be used inside an AwaySettingsProvider");
  return value;
}
