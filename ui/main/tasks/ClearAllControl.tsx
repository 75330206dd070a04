// Placeholder until the clear-all control lands.
export function ClearAllControl() {
  return null;
}
