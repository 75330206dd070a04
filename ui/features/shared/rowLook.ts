// The look and motion values the task rows share.

/** The row card; the running look replaces border and fill. */
export const rowCardClass = [
  "flex flex-col gap-2 rounded-lg border border-border bg-card text-sm text-card-foreground",
  // A clock tick re-lays and repaints only its own row. Containment rather than
  // content-visibility: auto, whose skipping WebKitGTK got wrong for a row moved
  // from the keyboard: the next restyle (a theme switch) painted its card empty.
  "[contain:content]",
  // An outline rather than a ring: the lifted look is a box-shadow.
  "transition-[color,background-color,border-color,scale,box-shadow] outline-none focus-visible:outline-solid focus-visible:outline-[3px] focus-visible:outline-ring/50",
].join(" ");

export const rowRunningClass = "border-emerald-500/50 bg-emerald-500/10";

/**
 * How a row, or a whole date's list, joins and leaves: where it starts, where
 * it rests, where it goes, and the spring that moves it.
 */
export const rowMotion = {
  initial: { opacity: 0, y: 12 },
  animate: { opacity: 1, y: 0 },
  exit: { opacity: 0, y: -12 },
  transition: { type: "spring", stiffness: 400, damping: 30 },
} as const;

/** A row dragged with the pointer or held from the keyboard: raised above its neighbours. */
export const rowLiftedClass =
  "data-lifted:relative data-lifted:z-10 data-lifted:scale-[1.01] data-lifted:shadow-[0_8px_24px_rgba(0,0,0,0.12)]";
