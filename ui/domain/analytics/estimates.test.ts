import { describe, expect, it } from "vitest";
import { makeTask } from "../../testing/testTasks.mjs";
import { summarizeEstimates } from "./estimates";

const NOW = Date.UTC(2025, 0, 5, 12);

describe("summarizeEstimates", () => {
  const tasks = [
    makeTask({ id: "a", date: "2025-01-05", estimateSeconds: 3600, totalFocusTime: 1800 }),
    makeTask({ id: "b", date: "2025-01-04", estimateSeconds: 1800, totalFocusTime: 1800 }),
    // Running: its open stretch counts, and takes it past its estimate.
    makeTask({ id: "c", date: "2025-01-05", estimateSeconds: 600, isRunning: true, startedAt: NOW - 601_000 }),
    makeTask({ id: "plain", date: "2025-01-05", totalFocusTime: 9000 }),
    makeTask({ id: "outside", date: "2025-01-01", estimateSeconds: 60, totalFocusTime: 600 }),
  ];

  it.each([
    [
      "one day",
      "2025-01-05",
      "2025-01-05",
      { estimatedCount: 2, overCount: 1, estimatedSeconds: 4200, trackedSeconds: 2401 },
    ],
    [
      "two days, reversed",
      "2025-01-05",
      "2025-01-04",
      { estimatedCount: 3, overCount: 1, estimatedSeconds: 6000, trackedSeconds: 4201 },
    ],
    [
      "a day without estimates",
      "2025-01-03",
      "2025-01-03",
      { estimatedCount: 0, overCount: 0, estimatedSeconds: 0, trackedSeconds: 0 },
    ],
  ])("%s", (_, start, end, expected) => {
    expect(summarizeEstimates(tasks, start, end, NOW)).toEqual(expected);
  });
});
