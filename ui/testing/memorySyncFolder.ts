import type { SyncEventReason, SyncPort, SyncReadReply, SyncSettings } from "../platform/syncPort";

/**
 * A sync folder in memory that several devices share, as the shell would
 * serve it: each device writes only its own folder, reads list every file
 * and send the texts the device does not have yet. `away` makes it
 * unreachable with that reason, as an unmounted folder is.
 */
export class MemorySyncFolder {
  readonly files = new Map<string, string>();
  away: string | null = null;
  private readonly devices: MemorySyncDevice[] = [];

  device(deviceId: string, deviceName: string, folder: string | null = "/sync"): MemorySyncDevice {
    const device = new MemorySyncDevice(this, { folder, deviceId, deviceName });
    this.devices.push(device);
    return device;
  }

  /** Tells every device other than `writer` that the folder changed, as the shell's watch does. */
  changed(writer?: MemorySyncDevice): void {
    for (const device of this.devices) if (device !== writer) device.emit("changed");
  }
}

export class MemorySyncDevice implements SyncPort {
  readonly available = true;
  readonly listeners = new Set<(reason: SyncEventReason) => void>();
  /** Every read's `have`, to see what the page asks for. */
  readonly reads: string[][] = [];

  constructor(
    private readonly folder: MemorySyncFolder,
    public current: SyncSettings,
  ) {}

  settings = async () => this.current;
  chooseFolder = async () => (this.current = { ...this.current, folder: "/sync" });
  stop = async () => (this.current = { ...this.current, folder: null });
  setDeviceName = async (name: string) => (this.current = { ...this.current, deviceName: name.trim() });

  async read(have: readonly string[]): Promise<SyncReadReply> {
    this.reads.push([...have]);
    if (this.folder.away) return { ok: false, reason: this.folder.away };
    const names = [...this.folder.files.keys()].sort();
    const files = names
      .filter((path) => !have.includes(path))
      .map((path) => ({ path, text: this.folder.files.get(path)! }));
    return { ok: true, names, files };
  }

  async write(path: string, text: string): Promise<void> {
    this.own(path);
    this.folder.files.set(path, text);
    this.folder.changed(this);
  }

  async remove(path: string): Promise<void> {
    this.own(path);
    this.folder.files.delete(path);
    this.folder.changed(this);
  }

  listen(listener: (reason: SyncEventReason) => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  emit(reason: SyncEventReason): void {
    for (const listener of this.listeners) listener(reason);
  }

  private own(path: string): void {
    if (this.folder.away) throw new Error(this.folder.away);
    const [device, name, ...rest] = path.split("/");
    if (device !== this.current.deviceId || !name || rest.length > 0 || name.startsWith(".")) {
      throw new Error(`Not this device's file: ${path}`);
    }
  }
}
