import { useEffect } from "react";

/** The popup window is transparent: only the card is painted, nothing outside its round corners. */
export function useTransparentPage(): void {
  useEffect(() => {
    const targets = [document.documentElement, document.body];
    for (const element of targets) element.style.background = "transparent";
    return () => {
      for (const element of targets) element.style.background = "";
    };
  }, []);
}
