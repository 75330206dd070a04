import { useThemeController } from "../main/theme/useThemeController";

// The popup paints itself in the window's theme; its content lands with the popup view.
export function PopupView() {
  useThemeController();
  return <div data-slot="popup-view" />;
}
