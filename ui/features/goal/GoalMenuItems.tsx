import { MenuGroup, MenuGroupLabel, MenuItem, MenuRadioGroup, MenuRadioItem } from "../../kit/menu";
import { GOAL_CHOICES, goalChoiceText } from "../../domain/dailyGoal";
import { useDailyGoal } from "../../state/DailyGoalProvider";
import { useOpenGoalEditor } from "./GoalEditing";

/** The header menu's daily goal section: off (the default), a usual number of hours, or any typed one. */
export function GoalMenuItems() {
  const { goal, setGoal } = useDailyGoal();
  const openEditor = useOpenGoalEditor();
  const hours = goal?.hours ?? 0;
  // A typed goal that is none of the usual ones shows among them, chosen.
  const choices: readonly number[] =
    (GOAL_CHOICES as readonly number[]).includes(hours) || hours === 0
      ? GOAL_CHOICES
      : [...GOAL_CHOICES, hours].sort((a, b) => a - b);
  return (
    <MenuGroup>
      <MenuGroupLabel>Daily goal</MenuGroupLabel>
      <MenuRadioGroup
        aria-label="Daily goal"
        // 0 stands for no goal.
        value={hours}
        onValueChange={(next: number) => setGoal(next > 0 ? { hours: next } : null)}
      >
        <MenuRadioItem value={0}>No daily goal</MenuRadioItem>
        {choices.map((choice) => (
          <MenuRadioItem key={choice} value={choice}>
            {goalChoiceText(choice)}
          </MenuRadioItem>
        ))}
      </MenuRadioGroup>
      <MenuItem className="pl-8" onClick={openEditor}>
        Other hours…
      </MenuItem>
    </MenuGroup>
  );
}
