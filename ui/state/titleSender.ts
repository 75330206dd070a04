import type { AwayQuestion } from "../domain/away";
import type { TaskList } from "../domain/task";
import { titleKey, trayTitle, type TitleExtras, type TrayTitle } from "../domain/trayTitle";

/** Added to the tray title while the time away waits for an answer. */
export const AWAY_TITLE_MARK = " (away)";

function titleFor(tasks: TaskList, nowMs: number, question: AwayQuestion | null, extras: TitleExtras): TrayTitle {
  const running = trayTitle(tasks, nowMs, { countdown: extras.countdown, runningOn: extras.runningOn });
  const detail = extras.detail ?? "";
  // An open away question holds the clock at the moment the user left: the title waits with it.
  if (question && running.title) return { title: running.title + AWAY_TITLE_MARK + (detail && `\n${detail}`) };
  return trayTitle(tasks, nowMs, extras);
}

/**
 * Sends the tray title when it changes. The shell steps the running time by
 * itself, so a title whose clock is the same is not sent again.
 */
export class TitleSender {
  /** The title last sent, told apart by titleKey. */
  private sentKey: string | null = null;

  constructor(private readonly send: (title: TrayTitle) => void) {}

  /**
   * `phaseMs` is when the page's clock ticks, while it runs: the title steps
   * with the rows. `extras` are the focus cycle's countdown and the goal's line.
   */
  update(
    tasks: TaskList,
    nowMs: number,
    question: AwayQuestion | null,
    phaseMs: number | null,
    extras: TitleExtras = {},
  ): void {
    const title = titleFor(tasks, nowMs, question, extras);
    if (title.clock && phaseMs !== null) title.clock.phaseMs = phaseMs;
    const key = titleKey(title);
    if (key === this.sentKey) return;
    this.sentKey = key;
    this.send(title);
  }
}
