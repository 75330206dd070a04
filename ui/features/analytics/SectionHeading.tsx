/** The level-2 heading of an analytics section; `id` names the section's region. */
export function SectionHeading({ id, children }: { id: string; children: string }) {
  return (
    <h2 id={id} className="text-base font-semibold text-foreground">
      {children}
    </h2>
  );
}
