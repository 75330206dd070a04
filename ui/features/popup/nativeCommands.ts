import { invoke } from "../../platform/invoke";

// Sent and not waited for; what the windows do is the shell's business, and a
// failure leaves the popup as it is.
export function sendCommand(command: "close_popup_window" | "open_main_window" | "quit_app"): void {
  invoke(command).catch(() => {});
}
