import { useId } from "react";
import { MenuCheckboxItem, MenuGroup, MenuGroupLabel, MenuNote } from "../../kit/menu";
import { shortcutNote } from "./shortcutSettings";
import { useShortcuts } from "./ShortcutsProvider";

/**
 * The header menu's global shortcuts: one switch, with the keys it takes
 * underneath, or, where the desktop offers none, the commands to bind by hand.
 */
export function ShortcutMenuItems() {
  const { on, setOn, support } = useShortcuts();
  const noteId = useId();
  const available = support?.available === true;
  return (
    <MenuGroup>
      <MenuGroupLabel>Keyboard</MenuGroupLabel>
      <MenuCheckboxItem
        checked={on && available}
        disabled={!available}
        onCheckedChange={setOn}
        aria-describedby={noteId}
      >
        Global shortcuts
      </MenuCheckboxItem>
      <MenuNote id={noteId}>{shortcutNote(support)}</MenuNote>
    </MenuGroup>
  );
}
