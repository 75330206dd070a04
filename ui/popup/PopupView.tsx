// Placeholder until the popup view lands.
export function PopupView() {
  return <div data-slot="popup-view" />;
}
