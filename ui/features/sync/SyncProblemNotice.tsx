import { FailureBar } from "../shared/SaveFailureNotice";
import { useSyncStatus } from "../shared/syncContext";

/** Beside the save failure: why the sync folder cannot be synced; the work here goes on and syncs once it can. */
export function SyncProblemNotice() {
  const { problem, settings } = useSyncStatus();
  if (!problem || !settings?.folder) return null;
  const sentence = problem.replace(/\.$/, "");
  const reason = sentence.charAt(0).toLowerCase() + sentence.slice(1);
  return (
    <FailureBar slot="sync-problem-notice">
      Not syncing: {reason}. Your changes are kept here and sync once the folder is back.
    </FailureBar>
  );
}
