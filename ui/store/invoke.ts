// The one module that talks to the native shell. The shell registers a
// message handler with replies: postMessage returns a promise that resolves
// with the command's value or rejects with its error.

interface NativeBridge {
  postMessage(message: { command: string; args: Record<string, unknown> }): Promise<unknown>;
}

function bridge(): NativeBridge | undefined {
  const handlers = (window as { webkit?: { messageHandlers?: { vorla?: NativeBridge } } }).webkit?.messageHandlers;
  return handlers?.vorla;
}

/** Sends a native command; rejects where there is no native side (a plain browser). */
export function invoke(command: string, args: Record<string, unknown> = {}): Promise<unknown> {
  try {
    const target = bridge();
    if (!target) return Promise.reject(new Error("no native shell"));
    return Promise.resolve(target.postMessage({ command, args }));
  } catch (error) {
    return Promise.reject(error);
  }
}

/** Whether a native shell answers commands here; a plain browser has none. */
export function hasNativeShell(): boolean {
  try {
    return bridge() !== undefined;
  } catch {
    return false;
  }
}
