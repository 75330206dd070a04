export type PageMode = "main" | "popup" | "export";

/**
 * The window's view comes from the address's `mode` query: exactly "popup"
 * selects the popup, exactly "export" the command line's export page (which
 * shows nothing); anything else is the main view.
 */
export function pageModeFrom(search: string): PageMode {
  const mode = new URLSearchParams(search).get("mode");
  return mode === "popup" || mode === "export" ? mode : "main";
}
