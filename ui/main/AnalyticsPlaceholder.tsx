import { AnalyticsTabIcon } from "../kit/icons";

// The Analytics section is not built yet; its tab already exists so the layout is final.
export function AnalyticsPlaceholder() {
  return (
    <div className="flex flex-1 flex-col items-center justify-center gap-2 py-16 text-center text-muted-foreground">
      <AnalyticsTabIcon className="size-8 opacity-50" aria-hidden />
      <p className="text-sm">Analytics are on their way.</p>
    </div>
  );
}
