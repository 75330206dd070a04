// What the tests' init scripts and the page hang on the window, as the
// callbacks the tests run inside the page see it.
export {};

interface SentCommand {
  command: string;
  args?: any; // eslint-disable-line @typescript-eslint/no-explicit-any -- whatever the command carries
}

declare global {
  interface Window {
    /** The bridge stand-in's record (harness.mjs). */
    __commands: SentCommand[];
    __journal: { copies: Record<string, string>; writes: { name: string; text: string }[]; failWrites: boolean };
    webkit: { messageHandlers: { vorla: { postMessage(message: SentCommand): Promise<unknown> } } };
    /** The shell's answer to read_idle_support (tasks-fixture.mjs). */
    __idleSupport: boolean;
    /** The shell's answer to read_shortcut_support (harness.mjs). */
    __shortcutSupport?: { available: boolean; keys: Record<string, string> | null };
    /** The shell's sync folder and settings (harness.mjs). */
    __syncFolder: {
      settings: { folder: string | null; deviceId: string | null; deviceName: string };
      chooses: string | null;
      files: Record<string, string>;
      away: string | null;
      calls: SentCommand[];
      changed(): void;
      /** Answers one sync command as the shell would. */
      answer(message: SentCommand): Promise<unknown>;
    };
    /** Every task list written (tasks-fixture.mjs). */
    __taskWrites: unknown[];
    /** The page's hook for the command line's export. */
    vorlaExport: (request: { from: string | null; to: string | null; format: string }) => {
      text?: string;
      error?: string;
    };
    axe: { run(context: Node, options: object): Promise<{ violations: { id: string; nodes: unknown[] }[] }> };
    // Counters single tests install.
    __writes: string[];
    __clicks: number;
    __keys: [string, boolean][];
    __inserted: [string | undefined, string, string][];
    __frameRequests: number;
    __chartChanges: number;
    __violations: string[];
  }
}
