import { pageModeFrom } from "./mode";

// Read once: a window never changes its view.
const mode = pageModeFrom(window.location.search);

export function AppRoot() {
  return mode === "popup" ? (
    <div data-view="popup" className="p-4">Vorla popup</div>
  ) : (
    <main data-view="main" className="p-6">
      <h1 className="text-xl font-semibold">Vorla</h1>
    </main>
  );
}
