import { useEffect, useState } from "react";

/** A little over recharts' 400 ms bar animation. */
export const GROW_MS = 600;

/**
 * Whether a chart's bars should animate: for its first drawing and for a
 * moment after its days change, not when a running clock redraws the same
 * days, which would otherwise animate every bar again each second.
 */
export function useGrowOnNewDays(days: string): boolean {
  const [grown, setGrown] = useState<string | null>(null);
  useEffect(() => {
    const timer = window.setTimeout(() => setGrown(days), GROW_MS);
    return () => window.clearTimeout(timer);
  }, [days]);
  return grown !== days;
}
