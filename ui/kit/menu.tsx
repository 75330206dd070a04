import type { ComponentProps, ReactNode } from "react";
import { Menu as MenuPrimitive } from "@base-ui/react/menu";
import { cn, type WithClassName } from "./cn";
import { CheckIcon, RadioDotIcon } from "./icons";

/**
 * A drop-down menu opened by its trigger. Arrow keys move between items,
 * typing jumps to an item by its text, Escape or a press outside closes it
 * and focus returns to the trigger.
 */
export function Menu(props: ComponentProps<typeof MenuPrimitive.Root>) {
  return <MenuPrimitive.Root {...props} />;
}

/** The view supplies the element through `render`, e.g. `render={<Button variant="ghost" size="icon-sm" />}`. */
export function MenuTrigger(props: WithClassName<ComponentProps<typeof MenuPrimitive.Trigger>>) {
  return <MenuPrimitive.Trigger data-slot="menu-trigger" {...props} />;
}

export type MenuContentProps = WithClassName<ComponentProps<typeof MenuPrimitive.Popup>> &
  Partial<Pick<ComponentProps<typeof MenuPrimitive.Positioner>, "side" | "align" | "sideOffset">>;

/** The list of items, portalled to the body and placed against the trigger (below, end-aligned, 4 px away). */
export function MenuContent({ className, side = "bottom", align = "end", sideOffset = 4, ...props }: MenuContentProps) {
  return (
    <MenuPrimitive.Portal>
      <MenuPrimitive.Positioner className="isolate z-50 outline-none" side={side} align={align} sideOffset={sideOffset}>
        <MenuPrimitive.Popup
          data-slot="menu-content"
          className={cn(
            "min-w-48 origin-(--transform-origin) rounded-lg bg-popover p-1 text-sm text-popover-foreground",
            // A long menu in a short window scrolls instead of running off its bottom.
            "max-h-(--available-height) overflow-y-auto",
            "shadow-md ring-1 ring-foreground/10 outline-none",
            "transition-[opacity,scale] duration-100",
            "data-starting-style:scale-95 data-starting-style:opacity-0 data-ending-style:scale-95 data-ending-style:opacity-0",
            className,
          )}
          {...props}
        />
      </MenuPrimitive.Positioner>
    </MenuPrimitive.Portal>
  );
}

const itemClass = [
  "relative flex min-h-8 cursor-default items-center gap-2 rounded-md px-2 py-1.5 outline-none select-none",
  "data-highlighted:bg-accent data-highlighted:text-accent-foreground",
  "data-disabled:pointer-events-none data-disabled:opacity-50",
  "[&_svg]:pointer-events-none [&_svg]:shrink-0 [&_svg:not([class*='size-'])]:size-4",
];

/** An action. The menu closes when it is chosen. */
export function MenuItem({ className, ...props }: WithClassName<ComponentProps<typeof MenuPrimitive.Item>>) {
  return <MenuPrimitive.Item data-slot="menu-item" className={cn(itemClass, className)} {...props} />;
}

/** The slot left of a checkbox or radio item's text, where its mark shows while it is on. */
function ItemMark({ children }: { children: ReactNode }) {
  return <span className="absolute left-2 flex size-4 items-center justify-center">{children}</span>;
}

/** A setting turned on or off; the menu stays open so the user sees the change. */
export function MenuCheckboxItem({
  className,
  children,
  ...props
}: WithClassName<ComponentProps<typeof MenuPrimitive.CheckboxItem>>) {
  return (
    <MenuPrimitive.CheckboxItem data-slot="menu-checkbox-item" className={cn(itemClass, "pl-8", className)} {...props}>
      <ItemMark>
        <MenuPrimitive.CheckboxItemIndicator>
          <CheckIcon className="size-4" aria-hidden />
        </MenuPrimitive.CheckboxItemIndicator>
      </ItemMark>
      {children}
    </MenuPrimitive.CheckboxItem>
  );
}

/** Holds one value among its radio items (`value` and `onValueChange`). */
export function MenuRadioGroup(props: ComponentProps<typeof MenuPrimitive.RadioGroup>) {
  return <MenuPrimitive.RadioGroup data-slot="menu-radio-group" {...props} />;
}

export function MenuRadioItem({
  className,
  children,
  ...props
}: WithClassName<ComponentProps<typeof MenuPrimitive.RadioItem>>) {
  return (
    <MenuPrimitive.RadioItem data-slot="menu-radio-item" className={cn(itemClass, "pl-8", className)} {...props}>
      <ItemMark>
        <MenuPrimitive.RadioItemIndicator>
          <RadioDotIcon className="size-2 fill-current" aria-hidden />
        </MenuPrimitive.RadioItemIndicator>
      </ItemMark>
      {children}
    </MenuPrimitive.RadioItem>
  );
}

/** Items that belong together; name the group with a `MenuGroupLabel` inside it. */
export function MenuGroup({ className, ...props }: WithClassName<ComponentProps<typeof MenuPrimitive.Group>>) {
  return <MenuPrimitive.Group data-slot="menu-group" className={className} {...props} />;
}

export function MenuGroupLabel({
  className,
  ...props
}: WithClassName<ComponentProps<typeof MenuPrimitive.GroupLabel>>) {
  return (
    <MenuPrimitive.GroupLabel
      data-slot="menu-group-label"
      className={cn("px-2 py-1.5 text-xs font-medium text-muted-foreground", className)}
      {...props}
    />
  );
}

/** A line of help inside a menu, read with the item that names it through `aria-describedby`. */
export function MenuNote({ className, ...props }: ComponentProps<"p">) {
  return (
    <p
      data-slot="menu-note"
      className={cn("max-w-60 px-2 py-1.5 text-xs text-muted-foreground", className)}
      {...props}
    />
  );
}

export function MenuSeparator({ className, ...props }: WithClassName<ComponentProps<typeof MenuPrimitive.Separator>>) {
  return (
    <MenuPrimitive.Separator
      data-slot="menu-separator"
      className={cn("-mx-1 my-1 h-px bg-border", className)}
      {...props}
    />
  );
}
