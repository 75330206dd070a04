import { compareDateKeys, isDateKey, weekdayOfKey } from "./dates";
import { newTask, type DateKey, type Repeat, type Task, type TaskList } from "./task";
import { sameName } from "./text";

export const EVERY_DAY: readonly number[] = [0, 1, 2, 3, 4, 5, 6];
export const WEEKDAYS: readonly number[] = [1, 2, 3, 4, 5];

/** The id of a series' task on a date: two windows making it at once make the same record. */
export function occurrenceId(seriesId: string, date: DateKey): string {
  return `${seriesId}@${date}`;
}

/** Each series' newest task, which the next occurrence copies. */
function newestOfSeries(tasks: TaskList): Map<string, Task> {
  const newest = new Map<string, Task>();
  for (const task of tasks) {
    if (task.seriesId === undefined || task.repeat === undefined) continue;
    const held = newest.get(task.seriesId);
    if (!held || compareDateKeys(task.date, held.date) > 0) newest.set(task.seriesId, task);
  }
  return newest;
}

/** The latest date any task of the series made an occurrence for. */
function lastMade(tasks: TaskList, seriesId: string): DateKey {
  return tasks
    .filter((task) => task.seriesId === seriesId && task.repeat !== undefined)
    .map((task) => task.repeat!.last)
    .reduce((latest, last) => (compareDateKeys(last, latest) > 0 ? last : latest));
}

function due(tasks: TaskList, template: Task, date: DateKey): boolean {
  const { seriesId, repeat } = template;
  if (seriesId === undefined || repeat === undefined) return false;
  if (!repeat.days.includes(weekdayOfKey(date))) return false;
  // Made before (and perhaps deleted since), or the clock went back.
  if (compareDateKeys(lastMade(tasks, seriesId), date) >= 0) return false;
  return !tasks.some((task) => task.date === date && sameName(task.name, template.name));
}

/**
 * Makes the occurrences `date` is due: one per series that repeats on its
 * weekday and has not made one for it yet. Only `date` itself: days Vorla did
 * not show are not filled in. Each series' tasks then all remember `date`.
 * Hands back the very list when nothing is due.
 */
export function makeOccurrences(tasks: TaskList, date: DateKey): TaskList {
  if (!isDateKey(date)) return tasks;
  const templates = [...newestOfSeries(tasks).values()].filter((template) => due(tasks, template, date));
  if (templates.length === 0) return tasks;
  const made = new Set(templates.map((template) => template.seriesId));
  const remembered = tasks.map((task) =>
    task.seriesId !== undefined && made.has(task.seriesId) && task.repeat
      ? { ...task, repeat: { ...task.repeat, last: date } }
      : task,
  );
  const fresh = templates.map((template) => occurrence(template, date));
  return [...remembered, ...fresh];
}

function occurrence(template: Task, date: DateKey): Task {
  const seriesId = template.seriesId!;
  return {
    ...newTask(occurrenceId(seriesId, date), template.name, date),
    seriesId,
    repeat: { ...template.repeat!, last: date },
  };
}

/**
 * Sets how the task's series repeats, from any of its tasks: `days` empty
 * ends the repetition (the tasks made so far stay, as ordinary tasks). A
 * task that did not repeat starts a series of its own, counted from its date.
 */
export function setRepeat(tasks: TaskList, id: string, days: readonly number[]): TaskList {
  const target = tasks.find((task) => task.id === id);
  if (!target) return tasks;
  const sorted = EVERY_DAY.filter((day) => days.includes(day));
  if (target.seriesId === undefined || target.repeat === undefined) {
    if (sorted.length === 0) return tasks;
    const repeat: Repeat = { days: sorted, last: target.date };
    return tasks.map((task) => (task === target ? { ...task, seriesId: task.id, repeat } : task));
  }
  const { seriesId } = target;
  return tasks.map((task) => {
    if (task.seriesId !== seriesId || !task.repeat) return task;
    if (sorted.length > 0) return { ...task, repeat: { ...task.repeat, days: sorted } };
    return withoutSeries(task);
  });
}

function withoutSeries(task: Task): Task {
  const rest = { ...task };
  delete rest.seriesId;
  delete rest.repeat;
  return rest;
}
