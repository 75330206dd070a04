import type { AwayQuestion } from "../domain/away";
import type { TaskList } from "../domain/task";
import { titleKey, trayTitle, type TitleCountdown, type TrayTitle } from "../domain/trayTitle";

/** Added to the tray title while the time away waits for an answer. */
export const AWAY_TITLE_MARK = " (away)";

/**
 * Sends the tray title when it changes. The shell steps the running time by
 * itself, so a title whose clock is the same is not sent again.
 */
export class TitleSender {
  /** The title last sent, told apart by titleKey. */
  private sentKey: string | null = null;

  constructor(private readonly send: (title: TrayTitle) => void) {}

  /** `phaseMs` is when the page's clock ticks, while it runs: the title steps with the rows. */
  update(
    tasks: TaskList,
    nowMs: number,
    question: AwayQuestion | null,
    phaseMs: number | null,
    countdown?: TitleCountdown,
  ): void {
    const running = trayTitle(tasks, nowMs, countdown);
    if (running.clock && phaseMs !== null) running.clock.phaseMs = phaseMs;
    // An open away question holds the clock at the moment the user left: the title waits with it.
    const title = question && running.title ? { title: running.title + AWAY_TITLE_MARK } : running;
    const key = titleKey(title);
    if (key === this.sentKey) return;
    this.sentKey = key;
    this.send(title);
  }
}
