import { Button } from "../kit/button";
import { CloseIcon } from "../kit/icons";
import { sendCommand } from "./nativeCommands";

export function PopupHeader({ count }: { count: number }) {
  return (
    <header className="flex items-center justify-between border-b border-border px-4 py-3">
      <div className="flex items-center gap-2">
        <h1 className="text-sm font-semibold">Today's Tasks</h1>
        <span data-slot="popup-count" className="rounded-sm bg-muted px-1.5 py-0.5 text-xs text-muted-foreground">
          {count}
        </span>
      </div>
      <Button
        type="button"
        variant="ghost"
        size="icon-xs"
        aria-label="Close popup"
        title="Close"
        onClick={() => sendCommand("close_popup_window")}
      >
        <CloseIcon className="size-3.5" aria-hidden />
      </Button>
    </header>
  );
}
