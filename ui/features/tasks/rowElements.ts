/** The list's rows that are staying (rows fading out are left aside), by task id. */
export function rowElements(list: HTMLElement | null): Map<string, HTMLElement> {
  const rows = new Map<string, HTMLElement>();
  if (!list) return rows;
  for (const child of list.children) {
    if (child instanceof HTMLElement && child.dataset.taskId && !child.hasAttribute("data-exiting")) {
      rows.set(child.dataset.taskId, child);
    }
  }
  return rows;
}
