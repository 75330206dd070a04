export type PageMode = "main" | "popup";

/** The window's view comes from the address's `mode` query: exactly "popup" selects the popup. */
export function pageModeFrom(search: string): PageMode {
  return new URLSearchParams(search).get("mode") === "popup" ? "popup" : "main";
}
