import { Button } from "../../kit/button";
import { browserStorage } from "../../platform/storage";
import { requestShowToday } from "../../state/showToday";
import { sendCommand } from "./nativeCommands";

/** Under the rows, out of the scrolling: how many more tasks today, and the way to all of them. */
export function PopupMoreLine({ more }: { more: number }) {
  if (more <= 0) return null;
  const openToday = () => {
    requestShowToday(browserStorage, Date.now());
    sendCommand("open_main_window");
  };
  return (
    <p
      data-slot="popup-more-line"
      className="shrink-0 truncate px-4 pb-2.5 text-xs text-muted-foreground narrow:px-2 narrow:pb-1.5"
    >
      {more} more today —{" "}
      <Button type="button" variant="link" size="xs" className="h-auto px-0.5 align-baseline" onClick={openToday}>
        Open Vorla
      </Button>
    </p>
  );
}
