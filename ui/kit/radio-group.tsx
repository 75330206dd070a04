import type { ComponentProps, ReactNode } from "react";
import { Radio } from "@base-ui/react/radio";
import { RadioGroup as RadioGroupPrimitive } from "@base-ui/react/radio-group";
import { focusRing } from "./button";
import { cn, type WithClassName } from "./cn";

/** One choice out of a few, each a labelled row; arrow keys move between them. */
export function RadioGroup({ className, ...props }: WithClassName<ComponentProps<typeof RadioGroupPrimitive>>) {
  return <RadioGroupPrimitive data-slot="radio-group" className={cn("flex flex-col gap-1", className)} {...props} />;
}

export interface RadioGroupItemProps extends WithClassName<Omit<ComponentProps<typeof Radio.Root>, "children">> {
  children: ReactNode;
  /** A quieter second line under the label. */
  hint?: ReactNode;
}

/** A round radio and its label; the whole row chooses it. */
export function RadioGroupItem({ className, children, hint, ...props }: RadioGroupItemProps) {
  return (
    <label
      data-slot="radio-group-item"
      className={cn("flex cursor-default items-start gap-2.5 rounded-md py-1 text-sm", className)}
    >
      <Radio.Root
        className={cn(
          "mt-0.5 flex size-4 shrink-0 items-center justify-center rounded-full border border-input bg-background",
          "data-checked:border-primary data-disabled:opacity-50 dark:bg-input/30",
          focusRing,
        )}
        {...props}
      >
        <Radio.Indicator className="size-2 rounded-full bg-primary data-unchecked:hidden" />
      </Radio.Root>
      <span className="flex flex-col gap-0.5">
        <span>{children}</span>
        {hint && <span className="text-xs text-muted-foreground">{hint}</span>}
      </span>
    </label>
  );
}
