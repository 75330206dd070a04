import type { ReactNode } from "react";
import { ExportIcon, ImportIcon, RestoreIcon } from "../../kit/icons";
import { MenuGroup, MenuGroupLabel, MenuItem } from "../../kit/menu";
import { useTransfer } from "../shared/transferActions";

/** The header menu's section for the user's data, with `children` (sync) after its own items. Without the app's shell (a plain browser) it is off. */
export function TransferMenuItems({ children }: { children?: ReactNode }) {
  const { available, openExport, startImport, openRestore } = useTransfer();
  return (
    <MenuGroup>
      <MenuGroupLabel>{available ? "Your data" : "Your data (in the Vorla app only)"}</MenuGroupLabel>
      <MenuItem disabled={!available} onClick={() => openExport()}>
        <ExportIcon aria-hidden />
        Export…
      </MenuItem>
      <MenuItem disabled={!available} onClick={startImport}>
        <ImportIcon aria-hidden />
        Import…
      </MenuItem>
      <MenuItem disabled={!available} onClick={openRestore}>
        <RestoreIcon aria-hidden />
        Restore from backup…
      </MenuItem>
      {children}
    </MenuGroup>
  );
}
