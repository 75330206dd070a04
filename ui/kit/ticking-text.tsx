/**
 * Text that changes every second, such as a running time. Each value comes in
 * a new node instead of editing the old one in place: WebKitGTK follows an
 * edited text node with about 24 display frames, a replaced one with a single
 * update.
 */
export function TickingText({ text }: { text: string }) {
  return <span key={text}>{text}</span>;
}
