import { MenuGroup, MenuGroupLabel, MenuRadioGroup, MenuRadioItem } from "../../kit/menu";
import { GOAL_CHOICES } from "../../domain/dailyGoal";
import { useDailyGoal } from "../../state/DailyGoalProvider";

/** The header menu's daily goal section: off (the default) or a number of hours. */
export function GoalMenuItems() {
  const { goal, setGoal } = useDailyGoal();
  return (
    <MenuGroup>
      <MenuGroupLabel>Daily goal</MenuGroupLabel>
      <MenuRadioGroup
        aria-label="Daily goal"
        // 0 stands for no goal.
        value={goal?.hours ?? 0}
        onValueChange={(hours: number) => setGoal(hours > 0 ? { hours } : null)}
      >
        <MenuRadioItem value={0}>No daily goal</MenuRadioItem>
        {GOAL_CHOICES.map((hours) => (
          <MenuRadioItem key={hours} value={hours}>
            {hours} hours a day
          </MenuRadioItem>
        ))}
      </MenuRadioGroup>
    </MenuGroup>
  );
}
