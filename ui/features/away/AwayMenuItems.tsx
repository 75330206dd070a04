import { useId } from "react";
import { MenuCheckboxItem, MenuGroup, MenuGroupLabel, MenuNote, MenuRadioGroup, MenuRadioItem } from "../../kit/menu";
import { AWAY_THRESHOLDS, type AwayThreshold } from "./awaySettings";
import { useAwaySettings } from "./AwaySettingsProvider";

/**
 * The header menu's away-detection section: on or off, and after how long.
 * Where the desktop cannot tell inactivity, it says so: only sleep and lock
 * count there, and the time still says how long they must last.
 */
export function AwayMenuItems() {
  const { settings, setSettings, reportsInactivity } = useAwaySettings();
  const noteId = useId();
  return (
    <MenuGroup>
      <MenuGroupLabel>Time away</MenuGroupLabel>
      <MenuCheckboxItem
        checked={settings.enabled}
        onCheckedChange={(enabled) => setSettings({ ...settings, enabled })}
        aria-describedby={reportsInactivity ? undefined : noteId}
      >
        Ask about time away
      </MenuCheckboxItem>
      {!reportsInactivity && (
        <MenuNote id={noteId}>
          Your desktop does not report inactivity; sleep and screen lock are still noticed
        </MenuNote>
      )}
      <MenuRadioGroup
        aria-label="Ask after being away for"
        value={settings.thresholdMinutes}
        onValueChange={(value: AwayThreshold) => setSettings({ ...settings, thresholdMinutes: value })}
      >
        {AWAY_THRESHOLDS.map((minutes) => (
          <MenuRadioItem key={minutes} value={minutes} disabled={!settings.enabled}>
            After {minutes} minutes away
          </MenuRadioItem>
        ))}
      </MenuRadioGroup>
    </MenuGroup>
  );
}
