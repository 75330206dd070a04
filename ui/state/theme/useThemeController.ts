import { useCallback, useEffect, useState } from "react";
import type { JournalPort } from "../../platform/journal";
import { browserStorage, type KeyValueStorage } from "../../platform/storage";
import { useStoredValue } from "../useStoredValue";
import { DARK_QUERY, parseThemeChoice, resolveTheme, THEME_KEY, type ThemeChoice } from "./themeChoice";
import { ThemeCopy } from "./themeCopy";

function apply(choice: ThemeChoice): void {
  const dark = resolveTheme(choice, window.matchMedia(DARK_QUERY).matches) === "dark";
  document.documentElement.classList.toggle("dark", dark);
}

/**
 * The window's theme: the stored choice as the `dark` class on the root,
 * following the system while the choice is "system" and the other window's
 * choice through storage notices and on focus. The controller that writes the
 * choice (the main window's) also keeps it in the shell's copy on disk.
 */
export function useThemeController(storage: KeyValueStorage = browserStorage, journal?: JournalPort) {
  const [theme, setCurrent] = useStoredValue<ThemeChoice>(storage, THEME_KEY, parseThemeChoice, "system", {
    onFocus: true,
  });
  const [copy] = useState(() => (journal ? new ThemeCopy(storage, journal) : null));

  useEffect(() => {
    let live = true;
    void copy?.recover().then((choice) => {
      if (live && choice) setCurrent(choice);
    });
    return () => {
      live = false;
    };
  }, [copy, setCurrent]);

  useEffect(() => apply(theme), [theme]);

  useEffect(() => {
    if (theme !== "system") return;
    const query = window.matchMedia(DARK_QUERY);
    const follow = () => apply("system");
    query.addEventListener("change", follow);
    return () => query.removeEventListener("change", follow);
  }, [theme]);

  const setTheme = useCallback(
    (choice: ThemeChoice) => {
      if (copy) {
        copy.save(choice);
      } else {
        try {
          storage.setItem(THEME_KEY, choice);
        } catch {
          // The choice still applies to this window; it just is not remembered.
        }
      }
      setCurrent(choice);
    },
    [storage, copy, setCurrent],
  );

  return { theme, setTheme };
}
