import { describe, expect, it } from "vitest";
import { checksum } from "./checksum";
import { coveredOwnFiles, deviceFile, nextSeq, readFolder, readablePaths, recordFile, snapshotFile } from "./files";
import { Recorder } from "./recorder";
import type { SyncRecord } from "./records";

const T = 1_700_000_000_000;
const DAY = "2025-01-05";
const A = "k3v9q2m8x1a7b4c6";
const B = "p0z8w6r4t2y1u3i5";

const a = new Recorder(A);
const b = new Recorder(B);
const every: SyncRecord[] = [
  a.add(T, "t1", 'Write \u{1F4DD} "notes"', DAY, "V"),
  a.set(T + 1, "t1", "completed", true),
  a.set(T + 2, "t1", "order", "k"),
  a.delete(T + 3, "t1"),
  a.start(T + 4, "t2"),
  b.stop(T + 5, "t2", { wall: T + 4, counter: 0, device: A }),
  a.stretch(T + 6, "t2", T - 5000, T - 1000),
  a.drop(T + 7, "t2", { wall: T + 6, counter: 0, device: A }),
];
const ownA = every.filter((r) => r.stamp.device === A);
const ownB = every.filter((r) => r.stamp.device === B);

/** A file's text around a body written by hand, with the right checksum. */
const seal = (body: unknown) => {
  const bodyText = JSON.stringify(body);
  return `{"sum":"${checksum(bodyText)}","body":${bodyText}}`;
};
const entries = (...files: { path: string; text: string }[]) => files.map((f) => [f.path, f.text] as const);

describe("reading the folder", () => {
  it("reads back every kind of record, each device's name, and nothing twice", () => {
    const folder = readFolder(
      entries(
        deviceFile(A, "Laptop"),
        recordFile(A, 1, ownA.slice(0, 3)),
        recordFile(A, 2, ownA.slice(3)),
        recordFile(B, 1, ownB),
      ),
    );
    expect(folder.records).toEqual([...ownA, ...ownB]);
    expect(folder.devices).toEqual([
      { id: A, name: "Laptop", snapshot: 0, lastSeq: 2 },
      { id: B, name: null, snapshot: 0, lastSeq: 1 },
    ]);
    expect(folder.skipped).toEqual([]);
  });

  it("takes each device's newest complete snapshot and only the record files after it", () => {
    const partial = snapshotFile(A, 5, ownA);
    const folder = readFolder(
      entries(
        recordFile(A, 1, ownA.slice(0, 1)),
        snapshotFile(A, 2, ownA.slice(1, 2)),
        recordFile(A, 2, ownA.slice(0, 2)),
        recordFile(A, 3, ownA.slice(2, 3)),
        { path: partial.path, text: partial.text.slice(0, partial.text.length - 20) },
      ),
    );
    expect(folder.records).toEqual(ownA.slice(1, 3));
    expect(folder.devices[0]).toMatchObject({ snapshot: 2, lastSeq: 3 });
    expect(folder.skipped).toEqual([{ path: `${A}/snapshot-00000005.json`, reason: "incomplete" }]);
  });

  const good = recordFile(A, 1, ownA);
  const flipped = good.text.replace('"t1"', '"t9"');
  const newer = seal({ ...JSON.parse(good.text).body, format: 2 });
  const elsewhere = recordFile(B, 1, ownA);
  it.each([
    [`${A}/.syncthing.records-00000002.json.tmp`, "leftover", good.text],
    [`${A}/records-00000002.sync-conflict-20250105-101010-ABCDEFG.json`, "leftover", good.text],
    [`${A}/records-00000002 (conflicted copy 2025-01-05).json`, "leftover", good.text],
    [`${A} (conflicted copy)/records-00000002.json`, "leftover", good.text],
    [`${A}/~records-00000002.json`, "leftover", good.text],
    [`${A}/records-00000002.json.part`, "leftover", good.text],
    [`${A}/.~tmp`, "leftover", good.text],
    [`${A}/.hidden`, "leftover", good.text],
    [`.stfolder/x`, "leftover", good.text],
    [`${A}/records-2.json`, "foreign", good.text],
    [`${A}/notes.txt`, "foreign", good.text],
    [`stray.json`, "foreign", good.text],
    [`${A}/records-00000001.json`, "incomplete", good.text.slice(0, 60)],
    [`${A}/records-00000001.json`, "incomplete", ""],
    [`${A}/records-00000001.json`, "incomplete", flipped],
    [`${A}/records-00000002.json`, "incomplete", good.text],
    [`${A}/records-00000001.json`, "incomplete", elsewhere.text],
    [`${A}/records-00000001.json`, "newer", newer],
  ])("skips %s as %s", (path, reason, text) => {
    const folder = readFolder([[path, text]]);
    expect(folder.records).toEqual([]);
    expect(folder.skipped).toEqual([{ path, reason }]);
    expect(readablePaths([path])).toEqual(reason === "leftover" || reason === "foreign" ? [] : [path]);
  });

  it("drops records this version does not know and keeps the rest of the file", () => {
    const file = recordFile(A, 1, ownA.slice(0, 1));
    const body = JSON.parse(file.text).body;
    body.records.push(
      { kind: "pin", t: [T, 9], task: "t1" },
      { kind: "set", t: [T, 8], task: "t1", field: "name", value: 3 },
    );
    expect(readFolder([[file.path, seal(body)]]).records).toEqual(ownA.slice(0, 1));
  });
});

describe("a device's own files", () => {
  const listing = [
    `${A}/device.json`,
    `${A}/snapshot-00000002.json`,
    `${A}/records-00000002.json`,
    `${A}/records-00000003.json`,
    `${A}/records-00000004.json`,
    `${A}/snapshot-00000004.json`,
    `${A}/.syncthing.records-00000009.json.tmp`,
    `${B}/records-00000007.json`,
  ];

  it("numbers the next file after its highest", () => {
    expect([nextSeq(listing, A), nextSeq(listing, B), nextSeq([], A)]).toEqual([5, 8, 1]);
  });

  it("after a snapshot, deletes only its own files the snapshot covers", () => {
    expect(coveredOwnFiles(listing, A, 4)).toEqual([
      `${A}/snapshot-00000002.json`,
      `${A}/records-00000002.json`,
      `${A}/records-00000003.json`,
      `${A}/records-00000004.json`,
    ]);
  });
});
