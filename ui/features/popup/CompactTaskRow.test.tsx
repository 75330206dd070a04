// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { Profiler } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { MemoryStorage } from "../../testing/memoryStorage";
import { TasksProvider } from "../../state/TasksProvider";
import type { Task } from "../../domain/task";
import { makeTask } from "../../testing/testTasks.mjs";
import { RUNNING_ON_KEY } from "../../domain/sync/runningOn";
import { CompactTaskRow } from "./CompactTaskRow";

afterEach(cleanup);

const START = Date.UTC(2026, 1, 10, 9);

/** Renders a row inside a store whose clock and ticks the test drives; `popup`: the popup window's store. */
function renderRow(task: Task, { popup = false } = {}) {
  let now = START;
  let tick = () => {};
  const titles: string[] = [];
  const storage = new MemoryStorage({ "vorla-tasks": JSON.stringify([task]) });
  const deps = {
    storage,
    quietWhenHidden: popup,
    now: () => now,
    sendTitle: ({ title }: { title: string }) => void titles.push(title),
    setTimeout: (callback: () => void) => {
      tick = callback;
      return 1;
    },
    clearTimeout: () => {},
  };
  const actions = {
    onToggleRunning: vi.fn(),
    onToggleCompleted: vi.fn(),
    onRename: vi.fn(() => ({ success: true })),
    onSetEstimate: vi.fn(),
    onSetRepeat: vi.fn(),
    onRequestDelete: vi.fn(),
  };
  const commits = { count: 0 };
  render(
    <TasksProvider deps={deps}>
      <Profiler id="row" onRender={() => commits.count++}>
        <ul>
          <CompactTaskRow task={task} {...actions} />
        </ul>
      </Profiler>
    </TasksProvider>,
  );
  const advance = (ms: number) =>
    act(() => {
      now += ms;
      tick();
    });
  return { actions, advance, commits, storage, titles };
}

/** What WebKit tells a page when its window is hidden or shown. */
function setWindowHidden(hidden: boolean) {
  Object.defineProperty(document, "visibilityState", { configurable: true, value: hidden ? "hidden" : "visible" });
  act(() => {
    document.dispatchEvent(new Event("visibilitychange"));
  });
}

const timerButton = () => screen.getByRole("button", { name: /^(Play|Pause) / });

describe("CompactTaskRow", () => {
  it.each([
    ["stopped", {}, "Play Write report", "Play", "ghost"],
    ["running", { isRunning: true, startedAt: START }, "Pause Write report", "Pause", "default"],
    // The popup keeps the timer on a completed task; the store ignores it.
    ["completed", { completed: true }, "Play Write report", "Play", "ghost"],
  ])("%s: timer %s with hint %s", (_, changes, name, hint, variant) => {
    const { actions } = renderRow(makeTask({ id: "a", name: "Write report", ...changes }));
    expect(timerButton().getAttribute("aria-label")).toBe(name);
    expect(timerButton().dataset.tooltip).toBe(hint);
    expect(timerButton().dataset.variant).toBe(variant);
    fireEvent.click(timerButton());
    expect(actions.onToggleRunning).toHaveBeenCalledWith("a");
    expect(screen.getByRole("button", { name: "Rename Write report" }).dataset.tooltip).toBe("Rename");
    expect(screen.getByRole("button", { name: "Delete Write report" }).dataset.tooltip).toBe("Delete");
  });

  it("counts a running task's time on the store's clock, under the name", () => {
    const { advance } = renderRow(
      makeTask({ id: "a", name: "Write report", totalFocusTime: 3725, isRunning: true, startedAt: START }),
    );
    const time = document.querySelector("[data-slot=task-time]");
    expect(time?.textContent).toBe("01:02:05");
    advance(2000);
    expect(time?.textContent).toBe("01:02:07");
    expect(document.querySelector("[data-slot=running-dot]")).toBeNull();
  });

  it("in the popup, says which device's timer runs the task beside its live time, as the tray title does", () => {
    const task = makeTask({ id: "a", name: "Write report", totalFocusTime: 60, isRunning: true, startedAt: START });
    const { advance, storage, titles } = renderRow(task, { popup: true });
    const where = () => document.querySelector("[data-slot=running-on-device]")?.textContent ?? null;
    expect(where()).toBeNull();
    // What the main window's sync stores, as the other window's write arrives.
    const hear = (value: string) =>
      act(() => {
        storage.setItem(RUNNING_ON_KEY, value);
        window.dispatchEvent(new StorageEvent("storage", { key: RUNNING_ON_KEY, newValue: value }));
      });
    hear(JSON.stringify({ taskId: "a", deviceName: "Desk PC" }));
    expect(where()).toBe("running on Desk PC");
    expect(titles.at(-1)).toBe("\u25CF Write report \u00B7 running on Desk PC \u00B7 00:01:00");
    advance(2000);
    expect(document.querySelector("[data-slot=task-time]")?.textContent).toBe("00:01:02");
    hear(JSON.stringify({ taskId: "other", deviceName: "Desk PC" }));
    expect(where()).toBeNull();
    hear("null");
    expect(titles.at(-1)).toBe("\u25CF Write report \u00B7 00:01:02");
  });

  it("in a hidden window skips the ticks and catches up the moment it is shown", () => {
    const { advance, commits } = renderRow(
      makeTask({ id: "a", name: "Write report", totalFocusTime: 0, isRunning: true, startedAt: START }),
    );
    const time = document.querySelector("[data-slot=task-time]");
    setWindowHidden(true);
    const before = commits.count;
    advance(1000);
    advance(1000);
    expect(commits.count).toBe(before);
    expect(time?.textContent).toBe("00:00:00");
    setWindowHidden(false);
    expect(time?.textContent).toBe("00:00:02");
    advance(1000);
    expect(time?.textContent).toBe("00:00:03");
  });

  it("asks its owner to delete and edits the name in place", () => {
    const task = makeTask({ id: "a", name: "Write report" });
    const { actions } = renderRow(task);
    fireEvent.click(screen.getByRole("button", { name: "Delete Write report" }));
    expect(actions.onRequestDelete).toHaveBeenCalledWith(task);
    fireEvent.click(screen.getByRole("button", { name: "Rename Write report" }));
    const field = screen.getByRole("textbox", { name: "New name for Write report" });
    expect(document.activeElement).toBe(field);
    fireEvent.change(field, { target: { value: "Write summary" } });
    fireEvent.keyDown(field, { key: "Enter" });
    expect(actions.onRename).toHaveBeenCalledWith("a", "Write summary");
    expect(screen.queryByRole("textbox")).toBeNull();
  });
});
