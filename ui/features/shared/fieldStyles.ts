/**
 * The look shared by the name fields (add form and rename editor): token
 * border with the focus ring, and amber while a warning is shown. Text
 * fields always match :focus-visible, so click focus shows the ring too.
 */
export const nameFieldClass = [
  "min-w-0 flex-1 border border-input bg-background text-sm text-foreground outline-none",
  "placeholder:text-muted-foreground transition-[color,box-shadow,border-color]",
  "focus-visible:border-ring focus-visible:ring-[3px] focus-visible:ring-ring/50",
  "aria-invalid:border-amber-500 aria-invalid:focus-visible:border-amber-500 aria-invalid:focus-visible:ring-amber-500/25",
].join(" ");
