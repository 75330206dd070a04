import type { FocusInterval, Repeat, Task, TaskList } from "./task";

/** What reading the stored text gave, and whether every stored task and interval made it. */
export interface DecodedTasks {
  tasks: Task[];
  complete: boolean;
}

type Loose = Record<string, unknown>;

function isObject(value: unknown): value is Loose {
  return typeof value === "object" && value !== null;
}

/** A hundred years of seconds: a stored focus time beyond it, either way, is no time anyone tracked. */
export const MAX_STORED_SECONDS = 100 * 365.25 * 86_400;
/** The moments a Date can hold, in epoch milliseconds (about 273,000 years either way). */
const MAX_MOMENT_MS = 8.64e15;

// JSON can carry 1e400, which parses as Infinity: such numbers are as wrong as text.
const isDuration = (value: unknown): value is number =>
  typeof value === "number" && Math.abs(value) <= MAX_STORED_SECONDS;
const isEstimate = (value: unknown): value is number =>
  typeof value === "number" && Number.isInteger(value) && value > 0 && value <= MAX_STORED_SECONDS;
const isMoment = (value: unknown): value is number => typeof value === "number" && Math.abs(value) <= MAX_MOMENT_MS;

function decodeInterval(value: unknown): FocusInterval | null {
  if (!isObject(value)) return null;
  const { start, end } = value;
  if (!isMoment(start) || !isMoment(end) || end < start) return null;
  return { start, end };
}

function decodeIntervals(value: unknown): { intervals: FocusInterval[]; complete: boolean } {
  if (!Array.isArray(value)) return { intervals: [], complete: value === undefined };
  const intervals: FocusInterval[] = [];
  for (const element of value) {
    const interval = decodeInterval(element);
    if (interval) intervals.push(interval);
  }
  return { intervals, complete: intervals.length === value.length };
}

// Every member this version reads; any other member of a record is kept as it came.
const KNOWN_FIELDS = new Set([
  "id",
  "name",
  "date",
  "completed",
  "totalFocusTime",
  "isRunning",
  "startedAt",
  "focusIntervals",
  "estimateSeconds",
  "carriedFrom",
  "seriesId",
  "repeat",
]);

/** A repetition rule: some days of the week, each once, and the date last made. */
function decodeRepeat(value: unknown): Repeat | undefined {
  if (!isObject(value) || typeof value.last !== "string" || !Array.isArray(value.days)) return undefined;
  const days = value.days as unknown[];
  const valid = days.every((day) => Number.isInteger(day) && (day as number) >= 0 && (day as number) <= 6);
  if (!valid || days.length === 0 || new Set(days).size !== days.length) return undefined;
  return { days: days as number[], last: value.last };
}

/** The optional members, each only when it holds a value of its kind. */
type Optional = "estimateSeconds" | "carriedFrom" | "seriesId" | "repeat" | "unknownFields";

function decodeOptional(value: Loose): Pick<Task, Optional> {
  const optional: { -readonly [K in Optional]?: Task[K] } = {};
  // Older lists have no estimate, and a bad one is no plan at all.
  if (isEstimate(value.estimateSeconds)) optional.estimateSeconds = value.estimateSeconds;
  if (typeof value.carriedFrom === "string") optional.carriedFrom = value.carriedFrom;
  // A series is its id and its rule together; one without the other repeats nothing.
  const repeat = decodeRepeat(value.repeat);
  if (typeof value.seriesId === "string" && repeat) {
    optional.seriesId = value.seriesId;
    optional.repeat = repeat;
  }
  // fromEntries defines members as data, so a member named __proto__ stays a member.
  const unknown = Object.entries(value).filter(([key]) => !KNOWN_FIELDS.has(key));
  if (unknown.length > 0) optional.unknownFields = Object.fromEntries(unknown);
  return optional;
}

function decodeTask(value: unknown): { task: Task; complete: boolean } | null {
  if (!isObject(value)) return null;
  const { id, name, date } = value;
  if (typeof id !== "string" || typeof name !== "string" || typeof date !== "string") return null;
  const { intervals, complete } = decodeIntervals(value.focusIntervals);
  const task: Task = {
    id,
    name,
    date,
    completed: value.completed === true,
    totalFocusTime: isDuration(value.totalFocusTime) ? value.totalFocusTime : 0,
    isRunning: value.isRunning === true,
    startedAt: isMoment(value.startedAt) ? value.startedAt : null,
    focusIntervals: intervals,
    ...decodeOptional(value),
  };
  return { task, complete };
}

/**
 * Reads the stored text leniently: anything that is not a JSON array gives no
 * tasks, and bad elements and intervals are dropped one by one.
 */
export function decodeTasks(text: string): DecodedTasks {
  let data: unknown;
  try {
    data = JSON.parse(text);
  } catch {
    return { tasks: [], complete: false };
  }
  return decodeTaskArray(data);
}

/** As decodeTasks, for a value already parsed from JSON. */
export function decodeTaskArray(data: unknown): DecodedTasks {
  if (!Array.isArray(data)) return { tasks: [], complete: false };
  const tasks: Task[] = [];
  let complete = true;
  for (const element of data) {
    const decoded = decodeTask(element);
    if (decoded) tasks.push(decoded.task);
    complete &&= decoded !== null && decoded.complete;
  }
  return { tasks, complete };
}

// The list last encoded: the store writes the same text to storage and to the
// copy on disk, and a long list is worth encoding once.
let lastEncoded: { tasks: TaskList; text: string } | null = null;

/** Compact JSON with the members in their fixed order, whatever the records carry. */
export function encodeTasks(tasks: TaskList): string {
  if (lastEncoded?.tasks !== tasks) lastEncoded = { tasks, text: encodeFresh(tasks) };
  return lastEncoded.text;
}

/** As encodeTasks, without touching the store's one remembered encoding (for exports and comparisons). */
export function encodeFresh(tasks: TaskList): string {
  return JSON.stringify(
    tasks.map((task) => ({
      id: task.id,
      name: task.name,
      date: task.date,
      completed: task.completed,
      totalFocusTime: task.totalFocusTime,
      isRunning: task.isRunning,
      startedAt: task.startedAt,
      focusIntervals: task.focusIntervals.map(({ start, end }) => ({ start, end })),
      // Absent members stay absent, so a list without them is written as it always was.
      ...(task.estimateSeconds === undefined ? {} : { estimateSeconds: task.estimateSeconds }),
      ...(task.carriedFrom === undefined ? {} : { carriedFrom: task.carriedFrom }),
      ...(task.seriesId === undefined || task.repeat === undefined
        ? {}
        : { seriesId: task.seriesId, repeat: { days: task.repeat.days, last: task.repeat.last } }),
      ...task.unknownFields,
    })),
  );
}
