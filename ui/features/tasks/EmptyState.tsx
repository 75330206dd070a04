import type { Icon } from "../../kit/icons";

interface EmptyStateProps {
  icon: Icon;
  heading: string;
  text: string;
}

/** Fills the rest of the section where a list has no rows. */
export function EmptyState({ icon: StateIcon, heading, text }: EmptyStateProps) {
  return (
    <div
      data-slot="empty-state"
      className="flex flex-1 flex-col items-center justify-center rounded-xl border border-dashed border-border/80 bg-card/40 p-8 text-center"
    >
      <div className="flex size-10 items-center justify-center rounded-lg bg-muted">
        <StateIcon className="size-5 text-muted-foreground" aria-hidden />
      </div>
      <h2 className="mt-3 text-base font-medium text-foreground">{heading}</h2>
      <p className="mt-1 max-w-[320px] text-sm text-muted-foreground">{text}</p>
    </div>
  );
}
