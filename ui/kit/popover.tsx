import type { ComponentProps } from "react";
import { Popover as PopoverPrimitive } from "@base-ui/react/popover";
import { cn, type WithClassName } from "./cn";

/** A floating panel opened by its trigger; Escape or a press outside closes it. */
export function Popover(props: ComponentProps<typeof PopoverPrimitive.Root>) {
  return <PopoverPrimitive.Root {...props} />;
}

/** The view supplies the element through `render`, e.g. `render={<Button variant="outline" />}`. */
export function PopoverTrigger(props: WithClassName<ComponentProps<typeof PopoverPrimitive.Trigger>>) {
  return <PopoverPrimitive.Trigger data-slot="popover-trigger" {...props} />;
}

export type PopoverContentProps = WithClassName<ComponentProps<typeof PopoverPrimitive.Popup>> &
  Partial<Pick<ComponentProps<typeof PopoverPrimitive.Positioner>, "side" | "align" | "sideOffset" | "alignOffset">>;

/** The panel, portalled to the body and placed against the trigger (below, centred, 4 px away by default). */
export function PopoverContent({
  className,
  side = "bottom",
  align = "center",
  sideOffset = 4,
  alignOffset = 0,
  ...props
}: PopoverContentProps) {
  return (
    <PopoverPrimitive.Portal>
      <PopoverPrimitive.Positioner
        className="isolate z-50"
        side={side}
        align={align}
        sideOffset={sideOffset}
        alignOffset={alignOffset}
      >
        <PopoverPrimitive.Popup
          data-slot="popover-content"
          className={cn(
            "flex w-72 origin-(--transform-origin) flex-col gap-2.5 rounded-lg bg-popover p-2.5 text-sm text-popover-foreground",
            "shadow-md ring-1 ring-foreground/10 outline-none",
            "transition-[opacity,scale,translate] duration-100",
            "data-starting-style:scale-95 data-starting-style:opacity-0 data-ending-style:scale-95 data-ending-style:opacity-0",
            // Slide in from the trigger's side.
            "data-[side=bottom]:data-starting-style:-translate-y-2 data-[side=bottom]:data-ending-style:-translate-y-2",
            "data-[side=top]:data-starting-style:translate-y-2 data-[side=top]:data-ending-style:translate-y-2",
            "data-[side=left]:data-starting-style:translate-x-2 data-[side=left]:data-ending-style:translate-x-2",
            "data-[side=right]:data-starting-style:-translate-x-2 data-[side=right]:data-ending-style:-translate-x-2",
            className,
          )}
          {...props}
        />
      </PopoverPrimitive.Positioner>
    </PopoverPrimitive.Portal>
  );
}
