// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import { TASKS_KEY, TaskPersistence } from "./persistence";
import { browserStorage } from "../platform/storage";
import { TaskSource } from "./taskSource";

afterEach(() => {
  vi.restoreAllMocks();
  window.localStorage.clear();
});

describe("browserStorage", () => {
  it("reads and writes the page's localStorage", () => {
    window.localStorage.setItem(TASKS_KEY, "[]");
    const persistence = new TaskPersistence(browserStorage);
    expect(persistence.read(new Date())).toEqual([]);
    expect(persistence.save([])).toBe(true);
    expect(window.localStorage.getItem(TASKS_KEY)).toBe("[]");
  });

  it("counts a localStorage that cannot even be reached as failing storage", () => {
    vi.spyOn(window, "localStorage", "get").mockImplementation(() => {
      throw new DOMException("denied", "SecurityError");
    });
    expect(new TaskSource(browserStorage).load(new Date())).toEqual([]);
    expect(new TaskPersistence(browserStorage).save([])).toBe(false);
  });
});
