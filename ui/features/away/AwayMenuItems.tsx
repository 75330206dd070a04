import { MenuCheckboxItem, MenuGroup, MenuGroupLabel, MenuRadioGroup, MenuRadioItem } from "../../kit/menu";
import { AWAY_THRESHOLDS, type AwayThreshold } from "./awaySettings";
import { useAwaySettings } from "./AwaySettingsProvider";

/** The header menu's away-detection section: on or off, and after how long. */
export function AwayMenuItems() {
  const { settings, setSettings } = useAwaySettings();
  return (
    <MenuGroup>
      <MenuGroupLabel>Time away</MenuGroupLabel>
      <MenuCheckboxItem checked={settings.enabled} onCheckedChange={(enabled) => setSettings({ ...settings, enabled })}>
        Ask about time away
      </MenuCheckboxItem>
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
