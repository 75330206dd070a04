import type { Task } from "../../domain/task";
import { parseImportFile } from "../../domain/transfer/importFile";
import { failureMessage, type Backup, type TransferPort } from "../../platform/transferPort";

/** A backup as the list shows it: its tasks, or why they cannot be read. */
export type BackupChoice = Backup & ({ tasks: Task[] } | { error: string });

/** Every backup the shell lists, each read and checked as an import would be. */
export async function loadBackups(port: TransferPort): Promise<{ backups: BackupChoice[] } | { error: string }> {
  let backups: Backup[];
  try {
    backups = await port.listBackups();
  } catch (error) {
    return { error: `The backups could not be listed: ${failureMessage(error)}` };
  }
  const read = backups.map(async (backup): Promise<BackupChoice> => {
    try {
      return { ...backup, ...parseImportFile(await port.readBackup(backup.name)) };
    } catch (error) {
      return { ...backup, error: failureMessage(error) };
    }
  });
  return { backups: await Promise.all(read) };
}
