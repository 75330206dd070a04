"""Frames of a screen region, time-stamped, from a click until what it shows
settles: when the region first changed, and when it first showed what it
finally settled on (the content, not a blank card or a stale frame)."""

import time

# One byte in this many is compared: a sample of every pixel's channels across
# the region, fast enough in pure Python for a frame every few milliseconds.
STRIDE = 7
# A caret blinking in a focused field or the pointer's shadow is smaller than this.
SAME = 0.005
# The add field's focus ring, drawn once the page hears it is shown, is about 1%;
# a card without its text differs by more.
CLOSE = 0.02


def difference(a, b):
    """The share of sampled bytes that differ clearly between two frames."""
    if a == b:
        return 0.0
    left, right = a[::STRIDE], b[::STRIDE]
    changed = sum(1 for x, y in zip(left, right) if abs(x - y) > 24)
    return changed / max(len(left), 1)


def watch(grab, click, settle=1.5, timeout=20.0):
    """Clicks, then grabs frames until they stay the same for `settle` seconds.
    Returns (seconds to the first change, to a frame close to the settled content
    (all but the focus ring), to the settled content, frames);
    each frame is (seconds after the click, when its grab ended)."""
    before = grab()
    start = time.monotonic()
    click()
    frames, steady_since = [], None
    while True:
        frame = grab()
        now = time.monotonic() - start
        if frames and difference(frames[-1][1], frame) <= SAME:
            steady_since = steady_since if steady_since is not None else frames[-1][0]
        else:
            steady_since = None
        frames.append((now, frame))
        if steady_since is not None and now - steady_since >= settle and \
                difference(before, frame) > SAME:
            break
        if now > timeout:
            raise AssertionError("the region never settled")
    final = frames[-1][1]
    changed = next(t for t, f in frames if difference(before, f) > SAME)
    drawn = next(t for t, f in frames if difference(final, f) <= CLOSE)
    content = next(t for t, f in frames if difference(final, f) <= SAME)
    return changed, drawn, content, [t for t, _ in frames]


def watch_hide(grab, click, background, timeout=20.0):
    """Clicks, then waits until the region shows the background again."""
    click()
    deadline = time.monotonic() + timeout
    while difference(background, grab()) > SAME:
        if time.monotonic() > deadline:
            raise AssertionError("the region never went back")
        time.sleep(0.05)
