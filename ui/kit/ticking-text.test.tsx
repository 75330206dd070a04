// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { cleanup, render } from "@testing-library/react";
import { TickingText } from "./ticking-text";

afterEach(cleanup);

describe("TickingText", () => {
  it("shows each new value in a new node and keeps the node while the value stays", () => {
    const { container, rerender } = render(<TickingText text="00:00:01" />);
    const first = container.firstChild;
    rerender(<TickingText text="00:00:01" />);
    expect(container.firstChild).toBe(first);
    rerender(<TickingText text="00:00:02" />);
    expect(container.textContent).toBe("00:00:02");
    expect(first?.isConnected).toBe(false);
  });
});
