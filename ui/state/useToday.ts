import { useSyncExternalStore } from "react";
import type { DateKey } from "../domain/task";
import { TodaySource, type TodayClock } from "./today";

function onShown(callback: () => void): () => void {
  const onVisibility = () => {
    if (document.visibilityState === "visible") callback();
  };
  window.addEventListener("focus", callback);
  document.addEventListener("visibilitychange", onVisibility);
  return () => {
    window.removeEventListener("focus", callback);
    document.removeEventListener("visibilitychange", onVisibility);
  };
}

const browserClock: TodayClock = {
  now: () => new Date(),
  setTimeout: (callback, ms) => window.setTimeout(callback, ms),
  clearTimeout: (handle) => window.clearTimeout(handle as number),
  onShown,
};

// One per window, so that every view agrees on the day at every drawing.
const source = new TodaySource(browserClock);

/**
 * Today's date, re-drawing its user when the day changes (at midnight, or when
 * the window is shown after a sleep). Views read today here and hand it on;
 * nothing reads the wall clock while drawing.
 */
export function useToday(): DateKey {
  return useSyncExternalStore(source.subscribe, source.getSnapshot);
}
