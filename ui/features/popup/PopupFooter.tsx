import { Button } from "../../kit/button";
import { ExternalLinkIcon, PowerIcon } from "../../kit/icons";
import { sendCommand } from "./nativeCommands";

export function PopupFooter() {
  return (
    <footer className="flex shrink-0 items-center gap-2 border-t border-border p-3 narrow:p-1.5">
      <Button
        type="button"
        variant="secondary"
        className="min-w-0 flex-1"
        onClick={() => sendCommand("open_main_window")}
      >
        <ExternalLinkIcon className="size-3.5" aria-hidden />
        <span className="truncate">Open Full App</span>
      </Button>
      <Button
        type="button"
        variant="ghost"
        aria-label="Quit Vorla"
        data-tooltip="Quit Vorla"
        className="text-muted-foreground hover:text-destructive"
        onClick={() => sendCommand("quit_app")}
      >
        <PowerIcon className="size-3.5" aria-hidden />
        {/* Too narrow for the word: the icon alone, still named "Quit Vorla". */}
        <span className="narrow:sr-only">Quit</span>
      </Button>
    </footer>
  );
}
