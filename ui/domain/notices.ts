/** A desktop notification as the shell shows it; a new one of a kind replaces the last of that kind. */
export interface Notice {
  kind: NoticeKind;
  title: string;
  body: string;
  actions: Array<{ id: string; label: string }>;
}

export type NoticeKind = "focus-end" | "break-end" | "not-tracking" | "still-running" | "goal-reached";

const quoted = (name: string) => `\u201C${name}\u201D`;
const plural = (count: number, one: string, many: string) => `${count} ${count === 1 ? one : many}`;

export function focusEndNotice(name: string, focusMinutes: number, breakMinutes: number, long: boolean): Notice {
  return {
    kind: "focus-end",
    title: "Focus period done",
    body: `${plural(focusMinutes, "minute", "minutes")} on ${quoted(name)}. Time for a ${long ? "long " : ""}${breakMinutes}-minute break.`,
    actions: [
      { id: "take-break", label: "Take a break" },
      { id: "keep-going", label: "Keep going" },
    ],
  };
}

export function breakEndNotice(name: string): Notice {
  return {
    kind: "break-end",
    title: "Break over",
    body: "Ready for the next focus period?",
    actions: [{ id: "back", label: `Back to ${name}` }],
  };
}

export function notTrackingNotice(activeMinutes: number, lastTask: string | null): Notice {
  return {
    kind: "not-tracking",
    title: "Not tracking",
    body: `You have been busy for ${plural(activeMinutes, "minute", "minutes")} with no timer running.`,
    actions: lastTask === null ? [] : [{ id: "start", label: `Start ${lastTask}` }],
  };
}

export function stillRunningNotice(name: string, hours: number): Notice {
  return {
    kind: "still-running",
    title: "Still running?",
    body: `${quoted(name)} has been running for ${plural(hours, "hour", "hours")}.`,
    actions: [
      { id: "stop", label: "Stop the timer" },
      { id: "keep", label: "Keep it running" },
    ],
  };
}

export function goalReachedNotice(hours: number): Notice {
  return {
    kind: "goal-reached",
    title: "Daily goal reached",
    body: `You have tracked ${plural(hours, "hour", "hours")} today.`,
    actions: [],
  };
}
