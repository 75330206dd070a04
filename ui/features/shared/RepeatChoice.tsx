import { cn } from "../../kit/cn";
import { RepeatIcon } from "../../kit/icons";
import { MenuButton } from "../../kit/menu-button";
import { repeatText, RepeatMenuItems } from "./RepeatMenuItems";

interface RepeatChoiceProps {
  days: readonly number[];
  onChange: (days: readonly number[]) => void;
  /** Only the icon, filled while the task will repeat: the popup's field needs the room. */
  iconOnly?: boolean;
}

/** The add form's button for how the new task repeats, with the row menu's repeat choice behind it. */
export function RepeatChoice({ days, onChange, iconOnly = false }: RepeatChoiceProps) {
  const repeats = days.length > 0;
  const text = repeatText(days);
  return (
    <MenuButton
      menu="repeat"
      variant="outline"
      size={iconOnly ? "icon-lg" : "lg"}
      aria-label={`Repeat: ${text}`}
      // The whole days when the button's text is cut short.
      data-tooltip={repeats ? `Repeats: ${text}` : "Repeat"}
      data-repeats={repeats || undefined}
      className={cn(
        "max-w-40",
        !repeats && "text-muted-foreground",
        iconOnly && repeats && "bg-muted text-foreground dark:bg-input/60",
      )}
      face={
        <>
          <RepeatIcon className="size-4" aria-hidden />
          {repeats && !iconOnly && (
            <span data-slot="repeat-choice-text" className="truncate narrow:sr-only">
              {text}
            </span>
          )}
        </>
      }
    >
      <RepeatMenuItems days={days} onChange={onChange} />
    </MenuButton>
  );
}
