import { useEffect, useState } from "react";

/**
 * Hides a chart's tooltip once the pointer has left the window or the window
 * has lost the focus: the chart itself may never hear the pointer go (a fast
 * exit from the window), and a tooltip left behind keeps ticking beside the
 * next one. The next pointer move, key or focus on the chart brings it back.
 */
export function useTooltipAway() {
  const [away, setAway] = useState(false);
  useEffect(() => {
    const leave = () => setAway(true);
    const out = (event: MouseEvent) => {
      if (event.relatedTarget === null) leave();
    };
    document.documentElement.addEventListener("mouseleave", leave);
    document.addEventListener("mouseout", out);
    window.addEventListener("blur", leave);
    return () => {
      document.documentElement.removeEventListener("mouseleave", leave);
      document.removeEventListener("mouseout", out);
      window.removeEventListener("blur", leave);
    };
  }, []);
  const back = () => setAway(false);
  return {
    /** For the chart's Tooltip: forced off while away, recharts' own choice otherwise. */
    active: away ? false : undefined,
    /** For the element around the chart. */
    handlers: { onPointerMove: back, onKeyDown: back, onFocus: back },
  };
}
