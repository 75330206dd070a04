import type { DateKey } from "../task";
import type { Stamp } from "./hlc";

/**
 * Every change a device makes is one record with its own stamp; the list is
 * whatever the records add up to (see merge.ts). Records are never changed,
 * only superseded by later ones or dropped by their own device's compaction.
 */
interface Stamped {
  readonly stamp: Stamp;
  readonly taskId: string;
}

/** A new task (or an explicit re-add of a deleted one) with its first values. */
export interface AddRecord extends Stamped {
  readonly kind: "add";
  readonly name: string;
  readonly date: DateKey;
  /** Where it sorts among all tasks: see orderKeys.ts. */
  readonly order: string;
}

export type FieldValues = { name: string; completed: boolean; date: DateKey; order: string };
export type TaskField = keyof FieldValues;

type SetOf<F extends TaskField> = Stamped & { readonly kind: "set"; readonly field: F; readonly value: FieldValues[F] };
/** One field of one task set to a value: a rename, a check or uncheck, a move to another date, a reorder. */
export type SetRecord = { [F in TaskField]: SetOf<F> }[TaskField];

/**
 * A task deleted. It wins over every record of the task stamped before it,
 * and also over field changes and timer starts stamped after it: only an add
 * stamped after it brings the task back. A device that had not heard of the
 * delete yet made those later changes to a task the user had already thrown
 * away on purpose; letting a stray rename revive it would bring deleted tasks
 * back with stale values, which users read as the app losing their decision.
 * A re-add is an explicit choice and carries whole values, so nothing half
 * made comes back. The marker is kept at least DELETE_MARKER_DAYS.
 */
export interface DeleteRecord extends Stamped {
  readonly kind: "delete";
}

/** The recording device's timer started on a task at `at` (its wall clock, epoch ms). */
export interface StartRecord extends Stamped {
  readonly kind: "start";
  readonly at: number;
  /** The device's own stop folded in by compaction: the same as a stop at this moment. */
  readonly until?: number;
}

/** The stretch begun by the start stamped `start` ended at `at`; any device may stop it. */
export interface StopRecord extends Stamped {
  readonly kind: "stop";
  readonly start: Stamp;
  readonly at: number;
}

/**
 * A closed stretch of focus owned by the device that recorded it, e.g. the
 * time a device had tracked before it joined. Never merged with others.
 */
export interface StretchRecord extends Stamped {
  readonly kind: "stretch";
  readonly start: number;
  readonly end: number;
}

/**
 * The recording device takes back one of its own stretches (the one its start
 * or stretch record stamped `of` made): the user discarded or shortened it
 * here. A file holds only its own device's records, so a device can name no
 * other device's stretch: those are never changed but by their owner. A
 * shortened stretch is a drop and a new stretch record. A dropped start still
 * hands the timer over at its moment; it just counts nothing itself.
 */
export interface DropRecord extends Stamped {
  readonly kind: "drop";
  readonly of: Stamp;
}

export type SyncRecord = AddRecord | SetRecord | DeleteRecord | StartRecord | StopRecord | StretchRecord | DropRecord;

export const DELETE_MARKER_DAYS = 60;
export const DAY_MS = 86_400_000;
