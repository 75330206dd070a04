// Decides when a hover hint shows and when it must go. Plain DOM, no React:
// the tooltip control draws whatever this hands it.

/** An element whose hint this is: `data-tooltip` holds the text. */
const HINT = "[data-tooltip]";
/** A dialog, popover or menu, open or fading out: no hint of the page behind it may show over it. */
const COVER = "[role=alertdialog], [role=dialog], [role=menu]";
/** How long the pointer rests on a control before its hint shows. */
const SHOW_DELAY_MS = 500;
/** Moving straight from one hint to the next shows the next at once. */
const WARM_MS = 300;

export interface ShownHint {
  readonly trigger: HTMLElement;
  readonly text: string;
}

/**
 * The hint's text, or null when it has none to show now. A hint marked
 * `data-tooltip-truncated` shows only while its element's text is cut off;
 * `data-tooltip-keyboard` is the text shown on keyboard focus instead.
 */
function hintText(trigger: HTMLElement, byKeyboard: boolean): string | null {
  const text = (byKeyboard && trigger.dataset.tooltipKeyboard) || trigger.dataset.tooltip;
  if (!text) return null;
  const cut = trigger.scrollWidth > trigger.clientWidth || trigger.scrollHeight > trigger.clientHeight;
  return "tooltipTruncated" in trigger.dataset && !cut ? null : text;
}

/** The hint of a focused element: its own, else the descendant it names in `data-tooltip-from`. */
function focusHint(element: HTMLElement): HTMLElement | null {
  if (element.matches(HINT)) return element;
  const from = element.dataset.tooltipFrom;
  return from ? element.querySelector<HTMLElement>(from) : null;
}

/** Where the trigger is and what it is called: a hint goes as soon as either changes. */
function fingerprint(trigger: HTMLElement): string {
  const box = trigger.getBoundingClientRect();
  const name = trigger.getAttribute("aria-label") ?? trigger.textContent;
  return [box.left, box.top, box.width, box.height, name, trigger.dataset.tooltip].join("|");
}

function covered(trigger: HTMLElement): boolean {
  return [...document.querySelectorAll(COVER)].some((dialog) => !dialog.contains(trigger));
}

function canShow(trigger: HTMLElement): boolean {
  return trigger.isConnected && trigger.closest("[inert]") === null && !covered(trigger);
}

/**
 * Watches the document for hints to show: after a short rest of the pointer,
 * or on keyboard focus. A shown hint goes when the pointer or the focus leaves,
 * on a press, a key Escape, a scroll or a resize, and whenever its trigger
 * moves, is renamed, goes away or a dialog or menu opens; the same
 * trigger shows it again only once the pointer has been elsewhere.
 */
export function watchHints(show: (hint: ShownHint | null) => void): () => void {
  let shown: ShownHint | null = null;
  let shownAt = "";
  let pending: { trigger: HTMLElement; timer: number } | null = null;
  let suppressed: HTMLElement | null = null;
  let hiddenAt = 0;
  let checkFrame = 0;

  const cancelPending = () => {
    if (pending) window.clearTimeout(pending.timer);
    pending = null;
  };

  const hide = (suppress = false) => {
    cancelPending();
    if (!shown) return;
    if (suppress) suppressed = shown.trigger;
    shown = null;
    hiddenAt = performance.now();
    observer.disconnect();
    show(null);
  };

  const open = (trigger: HTMLElement, byKeyboard: boolean) => {
    pending = null;
    const text = hintText(trigger, byKeyboard);
    if (!text || !canShow(trigger)) return;
    shown = { trigger, text };
    shownAt = fingerprint(trigger);
    observer.observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true });
    show(shown);
  };

  const schedule = (trigger: HTMLElement, byKeyboard = false) => {
    if (shown?.trigger === trigger || pending?.trigger === trigger) return;
    const warm = shown !== null || performance.now() - hiddenAt < WARM_MS;
    hide();
    pending = { trigger, timer: window.setTimeout(() => open(trigger, byKeyboard), warm ? 0 : SHOW_DELAY_MS) };
  };

  // Any change in the page may have moved, renamed or covered the trigger; one look per frame.
  const check = () => {
    checkFrame = 0;
    if (shown && (!canShow(shown.trigger) || fingerprint(shown.trigger) !== shownAt)) hide(true);
  };
  const observer = new MutationObserver(() => {
    if (!checkFrame) checkFrame = requestAnimationFrame(check);
  });

  const onPointerOver = (event: PointerEvent) => {
    if (event.pointerType === "touch" || !(event.target instanceof Element)) return;
    const trigger = event.target.closest<HTMLElement>(HINT);
    if (trigger !== suppressed) suppressed = null;
    if (trigger && trigger !== suppressed) schedule(trigger);
    else if (!trigger) hide();
  };
  const onPointerOut = (event: PointerEvent) => {
    if (event.relatedTarget === null) hide();
  };
  const onFocusIn = (event: FocusEvent) => {
    if (!(event.target instanceof HTMLElement) || !event.target.matches(":focus-visible")) return;
    const trigger = focusHint(event.target);
    if (trigger) schedule(trigger, true);
    else hide();
  };
  const onFocusOut = (event: FocusEvent) => {
    const trigger = shown?.trigger ?? pending?.trigger;
    if (trigger && event.target instanceof Node && (event.target === trigger || event.target.contains(trigger))) hide();
  };
  const onPress = () => hide(true);
  const onKey = (event: KeyboardEvent) => {
    if (event.key === "Escape") hide(true);
  };
  const onAway = () => hide();

  const listeners: [EventTarget, string, EventListener][] = [
    [document, "pointerover", onPointerOver as EventListener],
    [document, "pointerout", onPointerOut as EventListener],
    [document, "focusin", onFocusIn as EventListener],
    [document, "focusout", onFocusOut as EventListener],
    [document, "pointerdown", onPress],
    [document, "keydown", onKey as EventListener],
    [document, "scroll", onAway],
    [window, "resize", onAway],
    [window, "blur", onAway],
  ];
  for (const [target, type, listener] of listeners) target.addEventListener(type, listener, true);
  return () => {
    hide();
    cancelAnimationFrame(checkFrame);
    for (const [target, type, listener] of listeners) target.removeEventListener(type, listener, true);
  };
}
