import { Button } from "../../kit/button";
import { cn } from "../../kit/cn";
import { RepeatIcon } from "../../kit/icons";
import { Menu, MenuContent, MenuTrigger } from "../../kit/menu";
import { repeatText, RepeatMenuItems } from "./RepeatMenuItems";

interface RepeatChoiceProps {
  days: readonly number[];
  onChange: (days: readonly number[]) => void;
}

/** The add form's button for how the new task repeats, with the row menu's repeat choice behind it. */
export function RepeatChoice({ days, onChange }: RepeatChoiceProps) {
  const repeats = days.length > 0;
  const text = repeatText(days);
  return (
    <Menu>
      <MenuTrigger
        render={
          <Button
            type="button"
            variant="outline"
            size="lg"
            aria-label={`Repeat: ${text}`}
            // The whole days when the button's text is cut short.
            data-tooltip={repeats ? `Repeats: ${text}` : "Repeat"}
            data-repeats={repeats || undefined}
            className={cn("max-w-40", !repeats && "text-muted-foreground")}
          />
        }
      >
        <RepeatIcon className="size-4" aria-hidden />
        {repeats && (
          <span data-slot="repeat-choice-text" className="truncate narrow:sr-only">
            {text}
          </span>
        )}
      </MenuTrigger>
      <MenuContent data-menu="repeat">
        <RepeatMenuItems days={days} onChange={onChange} />
      </MenuContent>
    </Menu>
  );
}
