import type { ComponentProps } from "react";
import { Tabs as TabsPrimitive } from "@base-ui/react/tabs";
import { cn, type WithClassName } from "./cn";
import { focusRing } from "./button";

/**
 * Tabs hold one active value (`defaultValue` or controlled `value`/`onValueChange`).
 * Arrow keys move focus between triggers and wrap; Home/End jump to the ends;
 * a trigger activates on click, Enter or Space, never on focus alone.
 */
export function Tabs({ className, ...props }: WithClassName<ComponentProps<typeof TabsPrimitive.Root>>) {
  return <TabsPrimitive.Root data-slot="tabs" className={cn("flex flex-col gap-2", className)} {...props} />;
}

export function TabsList({
  className,
  activateOnFocus = false,
  loopFocus = true,
  ...props
}: WithClassName<ComponentProps<typeof TabsPrimitive.List>>) {
  return (
    <TabsPrimitive.List
      data-slot="tabs-list"
      activateOnFocus={activateOnFocus}
      loopFocus={loopFocus}
      className={cn(
        "inline-flex h-9 w-fit items-center justify-center rounded-lg bg-muted p-1 text-muted-foreground",
        className,
      )}
      {...props}
    />
  );
}

export function TabsTrigger({ className, ...props }: WithClassName<ComponentProps<typeof TabsPrimitive.Tab>>) {
  return (
    <TabsPrimitive.Tab
      data-slot="tabs-trigger"
      className={cn(
        "inline-flex h-full flex-1 cursor-pointer items-center justify-center gap-1.5 rounded-md border border-transparent px-3 py-1",
        "text-sm font-medium whitespace-nowrap text-muted-foreground transition-all hover:text-foreground",
        "data-active:bg-background data-active:text-foreground data-active:shadow-xs",
        "disabled:pointer-events-none disabled:opacity-50 data-disabled:pointer-events-none data-disabled:opacity-50",
        focusRing,
        "[&_svg]:pointer-events-none [&_svg]:shrink-0 [&_svg:not([class*='size-'])]:size-4",
        className,
      )}
      {...props}
    />
  );
}

/** Only the active value's panel is in the page; switching away discards the other panel's state. */
export function TabsContent({ className, ...props }: WithClassName<ComponentProps<typeof TabsPrimitive.Panel>>) {
  return (
    <TabsPrimitive.Panel
      data-slot="tabs-content"
      className={cn("flex-1 rounded-md", focusRing, className)}
      {...props}
    />
  );
}
