import type { DateKey } from "../task";
import { receive, startClock, tick, type Stamp } from "./hlc";
import type {
  AddRecord,
  DeleteRecord,
  DropRecord,
  FieldValues,
  SetRecord,
  StartRecord,
  StopRecord,
  StretchRecord,
  TaskField,
} from "./records";

/**
 * One device's clock and the records of its changes. It reads no clock
 * itself: every change passes the wall time it happened at.
 */
export class Recorder {
  private clock: Stamp;

  constructor(
    readonly device: string,
    latest?: Stamp,
  ) {
    this.clock = latest ? { ...latest, device } : startClock(device);
  }

  /** Takes in a stamp read from another device, so later changes order after it. */
  see(stamp: Stamp, nowMs: number): void {
    this.clock = receive(this.clock, stamp, nowMs);
  }

  private next(nowMs: number): Stamp {
    this.clock = tick(this.clock, nowMs);
    return this.clock;
  }

  add(nowMs: number, taskId: string, name: string, date: DateKey, order: string): AddRecord {
    return { kind: "add", stamp: this.next(nowMs), taskId, name, date, order };
  }

  set<F extends TaskField>(nowMs: number, taskId: string, field: F, value: FieldValues[F]): SetRecord {
    return { kind: "set", stamp: this.next(nowMs), taskId, field, value } as SetRecord;
  }

  delete(nowMs: number, taskId: string): DeleteRecord {
    return { kind: "delete", stamp: this.next(nowMs), taskId };
  }

  /** Starts the device's timer; `atMs` differs from now only for a stretch that began before sync was on. */
  start(nowMs: number, taskId: string, atMs = nowMs): StartRecord {
    return { kind: "start", stamp: this.next(nowMs), taskId, at: atMs };
  }

  /** Ends the stretch begun by `start` (any device's) at `atMs`, e.g. the moment another device took over. */
  stop(nowMs: number, taskId: string, start: Stamp, atMs = nowMs): StopRecord {
    return { kind: "stop", stamp: this.next(nowMs), taskId, start, at: atMs };
  }

  stretch(nowMs: number, taskId: string, start: number, end: number): StretchRecord {
    return { kind: "stretch", stamp: this.next(nowMs), taskId, start, end };
  }

  /** Takes back this device's own stretch made by the record stamped `of`. */
  drop(nowMs: number, taskId: string, of: Stamp): DropRecord {
    return { kind: "drop", stamp: this.next(nowMs), taskId, of };
  }
}
