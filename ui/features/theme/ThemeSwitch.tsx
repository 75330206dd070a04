import { MonitorIcon, MoonIcon, SunIcon, type Icon } from "../../kit/icons";
import { cn } from "../../kit/cn";
import { nativeJournal } from "../../platform/journal";
import { browserStorage } from "../../platform/storage";
import { useThemeController } from "../../state/theme/useThemeController";
import type { ThemeChoice } from "../../state/theme/themeChoice";

const OPTIONS: ReadonlyArray<{ value: ThemeChoice; label: string; icon: Icon }> = [
  { value: "light", label: "Light theme", icon: SunIcon },
  { value: "dark", label: "Dark theme", icon: MoonIcon },
  { value: "system", label: "System theme", icon: MonitorIcon },
];

/** Three toggle buttons for the theme; the main window's theme controller lives here. */
export function ThemeSwitch() {
  const { theme, setTheme } = useThemeController(browserStorage, nativeJournal);
  return (
    <div
      role="group"
      aria-label="Theme"
      data-slot="theme-switch"
      className="flex h-8 items-center rounded-[var(--radius)] bg-muted p-0.5"
    >
      {OPTIONS.map(({ value, label, icon: OptionIcon }) => {
        const pressed = theme === value;
        return (
          <button
            key={value}
            type="button"
            aria-label={label}
            data-tooltip={label}
            aria-pressed={pressed}
            onClick={() => setTheme(value)}
            className={cn(
              "inline-flex size-7 cursor-pointer items-center justify-center rounded-[calc(var(--radius)*0.8)] text-muted-foreground outline-none transition-colors hover:text-foreground focus-visible:ring-2 focus-visible:ring-ring",
              pressed && "bg-background text-foreground shadow-xs",
            )}
          >
            <OptionIcon className="size-3.5" aria-hidden />
          </button>
        );
      })}
    </div>
  );
}
