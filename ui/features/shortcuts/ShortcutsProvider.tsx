import { createContext, useCallback, useContext, useEffect, useMemo, useState, type ReactNode } from "react";
import { hasNativeShell, invoke } from "../../platform/invoke";
import { browserStorage, type KeyValueStorage } from "../../platform/storage";
import { useStoredValue } from "../../state/useStoredValue";
import { parseShortcutsOn, readSupport, SHORTCUTS_KEY, type ShortcutSupport } from "./shortcutSettings";

interface ShortcutsValue {
  on: boolean;
  setOn: (next: boolean) => void;
  /** null until the shell has answered, and without a shell. */
  support: ShortcutSupport | null;
}

async function askSupport(): Promise<ShortcutSupport | null> {
  if (!hasNativeShell()) return null;
  try {
    return readSupport(await invoke("read_shortcut_support"));
  } catch {
    return null;
  }
}

const ShortcutsContext = createContext<ShortcutsValue | null>(null);

/**
 * The global shortcuts switch for the main window: stored, followed across
 * windows, and handed to the shell, which takes the keys while it is on.
 */
export function ShortcutsProvider({
  children,
  storage = browserStorage,
  readShortcutSupport = askSupport,
}: {
  children: ReactNode;
  storage?: KeyValueStorage;
  readShortcutSupport?: () => Promise<ShortcutSupport | null>;
}) {
  const [on, setCurrent] = useStoredValue(storage, SHORTCUTS_KEY, parseShortcutsOn, false);
  const [support, setSupport] = useState<ShortcutSupport | null>(null);

  // Asked once: the desktop does not change under a running app.
  useEffect(() => {
    let current = true;
    void readShortcutSupport().then((answer) => {
      if (current) setSupport(answer);
    });
    return () => {
      current = false;
    };
  }, [readShortcutSupport]);

  useEffect(() => {
    invoke("set_global_shortcuts", { on }).catch(() => {});
  }, [on]);

  const setOn = useCallback(
    (next: boolean) => {
      try {
        storage.setItem(SHORTCUTS_KEY, JSON.stringify(next));
      } catch {
        // The choice still applies while Vorla runs; it just is not remembered.
      }
      setCurrent(next);
    },
    [storage, setCurrent],
  );

  const value = useMemo(() => ({ on, setOn, support }), [on, setOn, support]);
  return <ShortcutsContext.Provider value={value}>{children}</ShortcutsContext.Provider>;
}

export function useShortcuts(): ShortcutsValue {
  const value = useContext(ShortcutsContext);
  if (!value) throw new Error("useShortcuts must be used inside a ShortcutsProvider");
  return value;
}
