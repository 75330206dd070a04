import { describe, expect, it } from "vitest";
import { cn } from "./cn";
import { buttonVariants } from "./button";

describe("cn", () => {
  it.each([
    // [kit classes, view classes, expected]
    ["h-8 px-2.5", "h-10", "px-2.5 h-10"],
    ["text-sm text-muted-foreground", "text-foreground", "text-sm text-foreground"],
    ["text-sm font-medium", "text-[0.8rem]", "font-medium text-[0.8rem]"],
    ["bg-primary hover:bg-primary/80", "bg-emerald-500", "hover:bg-primary/80 bg-emerald-500"],
    ["rounded-lg", "rounded-[min(var(--radius-md),10px)]", "rounded-[min(var(--radius-md),10px)]"],
    ["w-72 p-2.5", "w-auto p-0", "w-auto p-0"],
    ["ring-1 ring-foreground/10", "ring-0", "ring-foreground/10 ring-0"],
  ])("%s + %s → %s", (kit, view, expected) => {
    expect(cn(kit, view)).toBe(expected);
  });

  it("drops falsy parts", () => {
    expect(cn("a", false, undefined, null, "b")).toBe("a b");
  });

  it("lets a size's own radius and icon size beat the base ones", () => {
    const classes = buttonVariants({ variant: "ghost", size: "icon-xs" }).split(" ");
    expect(classes).toContain("rounded-[min(var(--radius-md),10px)]");
    expect(classes).not.toContain("rounded-lg");
    expect(classes).toContain("[&_svg:not([class*='size-'])]:size-3");
    expect(classes).not.toContain("[&_svg:not([class*='size-'])]:size-4");
  });
});
