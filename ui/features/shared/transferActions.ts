import { createContext, useContext } from "react";
import type { DateRange } from "../../domain/transfer/range";

// The main window's export and import, for any view that offers them (the
// Analytics tab exports the days it shows); the transfer feature provides them.

/** A range chosen elsewhere (the Analytics tab's window) and how to name it. */
export interface FixedRange {
  readonly range: DateRange;
  readonly label: string;
}

export interface TransferActions {
  /** Whether the shell is there to save and open files. */
  readonly available: boolean;
  openExport(fixed?: FixedRange): void;
  startImport(): void;
  openRestore(): void;
}

export const TransferContext = createContext<TransferActions | null>(null);

/** The actions, or null outside the main window's provider (views shown on their own, in tests). */
export function useTransferIfThere(): TransferActions | null {
  return useContext(TransferContext);
}

export function useTransfer(): TransferActions {
  const actions = useContext(TransferContext);
  if (!actions) throw new Error("useTransfer must be used inside a TransferProvider");
  return actions;
}
