import { createContext, useCallback, useContext, useMemo, type ReactNode } from "react";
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
}

const AwaySettingsContext = createContext<AwaySettingsValue | null>(null);

/**
 * The away-detection settings for everything in the main window that reads or
 * changes them, following changes made in the other window.
 */
export function AwaySettingsProvider({
  children,
  storage = browserStorage,
}: {
  children: ReactNode;
  storage?: KeyValueStorage;
}) {
  const [settings, setCurrent] = useStoredValue(storage, AWAY_SETTINGS_KEY, parseAwaySettings, DEFAULT_AWAY_SETTINGS);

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

  const value = useMemo(() => ({ settings, setSettings }), [settings, setSettings]);
  return <AwaySettingsContext.Provider value={value}>{children}</AwaySettingsContext.Provider>;
}

export function useAwaySettings(): AwaySettingsValue {
  const value = useContext(AwaySettingsContext);
  if (!value) throw new Error("useAwaySettings must be used inside an AwaySettingsProvider");
  return value;
}
