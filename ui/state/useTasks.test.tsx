// @vitest-environment jsdom
import { renderHook } from "@testing-library/react";
import { expect, test } from "vitest";
import { useTasks } from "./useTasks";

test("useTasks outside a store fails with its message", () => {
  expect(() => renderHook(() => useTasks())).toThrow("useTasks must be used inside a TasksProvider");
});
