import { Button } from "../kit/button";
import { ExternalLinkIcon, PowerIcon } from "../kit/icons";
import { sendCommand } from "./nativeCommands";

export function PopupFooter() {
  return (
    <footer className="flex items-center gap-2 border-t border-border p-3">
      <Button type="button" variant="secondary" className="flex-1" onClick={() => sendCommand("open_main_window")}>
        <ExternalLinkIcon className="size-3.5" aria-hidden />
        Open Full App
      </Button>
      <Button
        type="button"
        variant="ghost"
        aria-label="Quit Vorla"
        title="Quit Vorla"
        className="text-muted-foreground hover:text-destructive"
        onClick={() => sendCommand("quit_app")}
      >
        <PowerIcon className="size-3.5" aria-hidden />
        Quit
      </Button>
    </footer>
  );
}
