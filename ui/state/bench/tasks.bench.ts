// Load, save, every list operation and the analytics of 90 days on 20,000 tasks with three stretches each.
// Run: npx vitest bench --run store/bench
import { bench, describe } from "vitest";
import { daysAgoKey, summarizeRange, summarizeToday, toHoursSeries } from "../../domain/analytics/compute";
import { toDateKey } from "../../domain/dates";
import {
  addTask,
  clearAllTasks,
  deleteTask,
  loadSampleData,
  renameTask,
  reorderPendingTasks,
  toggleTaskCompleted,
  toggleTaskRunning,
} from "../../domain/operations";
import { TASKS_KEY, TaskPersistence } from "../persistence";
import type { KeyValueStorage } from "../../platform/storage";
import type { Task } from "../../domain/task";

const COUNT = 20_000;
const PER_DAY = 12;
const NOW = new Date(2025, 5, 30, 18);
const WORDS = ["Review", "Write", "Fix", "Plan", "Design", "Test", "Refactor", "Deploy", "Email", "Research"];
const THINGS = ["release notes", "login flow", "budget sheet", "sprint board", "API docs", "onboarding", "metrics"];

function realisticTask(n: number): Task {
  const day = new Date(NOW.getFullYear(), NOW.getMonth(), NOW.getDate() - Math.floor(n / PER_DAY), 9);
  const stretches = [0, 1, 2].map((k) => {
    const start = day.getTime() + (n % PER_DAY) * 40 * 60_000 + k * 11 * 60_000;
    return { start, end: start + (5 + ((n + k) % 7)) * 60_000 + 123 };
  });
  return {
    id: crypto.randomUUID(),
    name: `${WORDS[n % WORDS.length]} ${THINGS[n % THINGS.length]} #${n}`,
    date: toDateKey(day),
    completed: n % 3 !== 0,
    totalFocusTime: stretches.reduce((sum, s) => sum + Math.floor((s.end - s.start) / 1000), 0),
    isRunning: n === 1,
    startedAt: n === 1 ? NOW.getTime() - 300_000 : null,
    focusIntervals: stretches,
  };
}

const tasks: Task[] = Array.from({ length: COUNT }, (_, n) => realisticTask(n));
const today = toDateKey(NOW);
const pendingToday = tasks.filter((t) => t.date === today && !t.completed);
const middle = tasks[COUNT / 2]!;
// A bare map: the test fake's write log would hold on to every 6 MB value and time the garbage collector.
const values = new Map<string, string>();
const storage: KeyValueStorage = {
  getItem: (key) => values.get(key) ?? null,
  setItem: (key, value) => void values.set(key, value),
};
const persistence = new TaskPersistence(storage);
persistence.save(tasks);
console.log(`${COUNT} tasks stored as ${values.get(TASKS_KEY)!.length} characters`);
const T = NOW.getTime();

// Each run takes tens of milliseconds; a fixed count gives a steadier median than the default time budget.
const SLOW = { iterations: 40, time: 0 };

describe("persistence, 20,000 tasks", () => {
  bench(
    "load",
    () => {
      persistence.read(NOW);
    },
    SLOW,
  );
  bench(
    "save",
    () => {
      persistence.save(tasks);
    },
    SLOW,
  );
});

describe("operations, 20,000 tasks", () => {
  bench("addTask", () => {
    addTask(tasks, "A brand new task", today);
  });
  bench("renameTask", () => {
    renameTask(tasks, middle.id, "A new name");
  });
  bench("toggleTaskRunning (hand-over)", () => {
    toggleTaskRunning(tasks, middle.id, T);
  });
  bench("toggleTaskCompleted", () => {
    toggleTaskCompleted(tasks, middle.id, T);
  });
  bench("deleteTask", () => {
    deleteTask(tasks, middle.id);
  });
  bench("reorderPendingTasks", () => {
    reorderPendingTasks(tasks, today, pendingToday.toReversed());
  });
  bench("loadSampleData", () => {
    loadSampleData(NOW);
  });
  bench("clearAllTasks", () => {
    clearAllTasks();
  });
});

describe("analytics, 20,000 tasks", () => {
  const start = daysAgoKey(89, NOW);
  bench("summarizeRange + toHoursSeries, 90 days", () => {
    toHoursSeries(summarizeRange(tasks, start, today, T).dailyStats);
  });
  bench("summarizeToday", () => {
    summarizeToday(tasks, today, T);
  });
});
