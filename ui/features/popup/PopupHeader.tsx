import { Button } from "../../kit/button";
import { CloseIcon } from "../../kit/icons";
import { sendCommand } from "./nativeCommands";

export function PopupHeader({ count }: { count: number }) {
  return (
    <header className="flex shrink-0 items-center justify-between gap-2 border-b border-border px-4 py-3 narrow:px-3 narrow:py-1.5">
      <div className="flex min-w-0 items-center gap-2">
        <h1 className="truncate text-sm font-semibold">Today's Tasks</h1>
        <span data-slot="popup-count" className="rounded-sm bg-muted px-1.5 py-0.5 text-xs text-muted-foreground">
          {count}
        </span>
      </div>
      <Button
        type="button"
        variant="ghost"
        size="icon-xs"
        aria-label="Close popup"
        data-tooltip="Close"
        onClick={() => sendCommand("close_popup_window")}
      >
        <CloseIcon className="size-3.5" aria-hidden />
      </Button>
    </header>
  );
}
