import { Fragment, type ComponentType } from "react";
import { MoreIcon } from "../kit/icons";
import { MenuSeparator } from "../kit/menu";
import { MenuButton } from "../kit/menu-button";
import { PaceMenuItems } from "../features/pace/PaceMenuItems";
import { AwayMenuItems } from "../features/away/AwayMenuItems";
import { ShortcutMenuItems } from "../features/shortcuts/ShortcutMenuItems";
import { GoalMenuItems } from "../features/goal/GoalMenuItems";
import { TransferMenuItems } from "../features/transfer/TransferMenuItems";
import { SyncMenuItems } from "../features/sync/SyncMenuItems";

/** Export, import, backups and the sync folder: everything about where the tasks are kept. */
function DataMenuItems() {
  return (
    <TransferMenuItems>
      <SyncMenuItems />
    </TransferMenuItems>
  );
}

/** The menu's sections, top to bottom, with a separator between each two. */
const SECTIONS: ReadonlyArray<{ key: string; Items: ComponentType }> = [
  { key: "pace", Items: PaceMenuItems },
  { key: "away", Items: AwayMenuItems },
  { key: "goal", Items: GoalMenuItems },
  { key: "shortcuts", Items: ShortcutMenuItems },
  { key: "data", Items: DataMenuItems },
];

/** The header's one menu button: settings and actions that need no place of their own. */
export function HeaderMenu() {
  return (
    <MenuButton
      menu="header"
      variant="ghost"
      size="icon-sm"
      aria-label="More options"
      data-tooltip="More options"
      className="text-muted-foreground"
      face={<MoreIcon className="size-4" aria-hidden />}
    >
      {SECTIONS.map(({ key, Items }, index) => (
        <Fragment key={key}>
          {index > 0 && <MenuSeparator />}
          <Items />
        </Fragment>
      ))}
    </MenuButton>
  );
}
