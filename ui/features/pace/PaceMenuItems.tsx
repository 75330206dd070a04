import { MenuCheckboxItem, MenuGroup, MenuGroupLabel, MenuItem, MenuSeparator } from "../../kit/menu";
import { usePaceSettings } from "./PaceSettingsProvider";

/**
 * The header menu's focus cycles and reminders: each on or off here, their
 * lengths in the dialog behind "Lengths and times…".
 */
export function PaceMenuItems() {
  const { cycles, setCycles, reminders, setReminders, goal, setEditing } = usePaceSettings();
  const { notTrackingMinutes, stillRunningHours } = reminders;
  return (
    <>
      <MenuGroup>
        <MenuGroupLabel>Focus cycles</MenuGroupLabel>
        <MenuCheckboxItem checked={cycles.enabled} onCheckedChange={(enabled) => setCycles({ ...cycles, enabled })}>
          Count down {cycles.focusMinutes}-minute focus periods
        </MenuCheckboxItem>
      </MenuGroup>
      <MenuSeparator />
      <MenuGroup>
        <MenuGroupLabel>Reminders</MenuGroupLabel>
        <MenuCheckboxItem
          checked={reminders.notTracking}
          onCheckedChange={(notTracking) => setReminders({ ...reminders, notTracking })}
        >
          Not tracking for {notTrackingMinutes} minutes
        </MenuCheckboxItem>
        <MenuCheckboxItem
          checked={reminders.stillRunning}
          onCheckedChange={(stillRunning) => setReminders({ ...reminders, stillRunning })}
        >
          A timer running for {stillRunningHours} {stillRunningHours === 1 ? "hour" : "hours"}
        </MenuCheckboxItem>
        <MenuCheckboxItem
          checked={goal !== null && reminders.goalReached}
          disabled={goal === null}
          onCheckedChange={(goalReached) => setReminders({ ...reminders, goalReached })}
        >
          {goal ? "Daily goal reached" : "Daily goal reached (no goal set)"}
        </MenuCheckboxItem>
        <MenuItem className="pl-8" onClick={() => setEditing(true)}>
          Lengths and times…
        </MenuItem>
      </MenuGroup>
    </>
  );
}
