import { AwayDialog } from "./AwayDialog";
import { useAwayWatch } from "./useAwayWatch";

/** The main window's part of away detection: the watch and its question. */
export function AwayWatch() {
  useAwayWatch();
  return <AwayDialog />;
}
