// @vitest-environment jsdom
import { renderHook } from "@testing-library/react";
import { expect, test } from "vitest";
import { useTaskActions, useTaskState } from "./useTasks";

test.each([
  ["useTaskState", (): unknown => useTaskState("tasks")],
  ["useTaskActions", () => useTaskActions()],
])("%s outside a store fails with its message", (_, hook) => {
  expect(() => renderHook(hook)).toThrow("The task hooks must be used inside a TasksProvider");
});
