import { PaceSettingsDialog } from "./PaceSettingsDialog";
import { usePacer } from "./usePacer";

/** The main window's part of focus cycles and reminders: the notifications and the settings dialog. */
export function PaceWatch() {
  usePacer();
  return <PaceSettingsDialog />;
}
