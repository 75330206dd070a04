import type { ReactNode } from "react";
import { Button, type ButtonProps } from "./button";
import { Menu, MenuContent, MenuTrigger } from "./menu";

export type MenuButtonProps = Omit<ButtonProps, "children"> & {
  /** What the button shows: its icon, and text where there is room. */
  face: ReactNode;
  /** Names the opened list (`data-menu`) for its styles and for tests. */
  menu: string;
  /** The menu's items. */
  children: ReactNode;
};

/** A button that opens a menu; the button's look, name and tooltip are the view's. */
export function MenuButton({ face, menu, children, ...button }: MenuButtonProps) {
  return (
    <Menu>
      <MenuTrigger render={<Button type="button" {...button} />}>{face}</MenuTrigger>
      <MenuContent data-menu={menu}>{children}</MenuContent>
    </Menu>
  );
}
