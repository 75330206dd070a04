import { createHash } from "node:crypto";
import type { Plugin } from "vite";

/**
 * Nothing the page loads or sends may leave the app: scripts, style sheets,
 * fonts and images come only from the page's own origin, and no request,
 * frame, plugin or form can reach anything else. Inline styles stay allowed:
 * the list's motion sets rows' positions through a style element of its own,
 * and styles cannot reach the network under this policy. Workers come from
 * the page's own files only (the sync merge runs in one).
 */
export function contentSecurityPolicy(scriptHashes: readonly string[]): string {
  const scripts = ["'self'", ...scriptHashes.map((hash) => `'sha256-${hash}'`)].join(" ");
  return [
    "default-src 'none'",
    `script-src ${scripts}`,
    "style-src 'self' 'unsafe-inline'",
    "font-src 'self'",
    "img-src 'self'",
    "connect-src 'none'",
    "media-src 'none'",
    "object-src 'none'",
    "frame-src 'none'",
    "child-src 'none'",
    "worker-src 'self'",
    "manifest-src 'none'",
    "form-action 'none'",
    "base-uri 'none'",
  ].join("; ");
}

const INLINE_SCRIPT = /<script>([\s\S]*?)<\/script>/g;

/**
 * Puts the policy first in the built page's head, with the hash of every
 * inline script (the early theme step) so that exactly those may run.
 */
export function contentSecurityPolicyPlugin(): Plugin {
  return {
    name: "vorla-content-security-policy",
    apply: "build",
    transformIndexHtml: {
      order: "post",
      handler(html) {
        const hashes = [...html.matchAll(INLINE_SCRIPT)].map(([, body]) =>
          createHash("sha256").update(body, "utf8").digest("base64"),
        );
        const meta = `<meta http-equiv="Content-Security-Policy" content="${contentSecurityPolicy(hashes)}" />`;
        // Right after the character set, before anything it governs.
        return html.replace(/(<meta charset="UTF-8" \/>)/i, `$1\n    ${meta}`);
      },
    },
  };
}
