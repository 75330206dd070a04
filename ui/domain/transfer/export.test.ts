import { describe, expect, it } from "vitest";
import type { Task } from "../task";
import { useZone } from "../../testing/testZones";
import { commandLineExport } from "./commandLine";
import { csvText, neutralise, quoteCell } from "./csv";
import { dailyTotalsCsv, exportJson, stretchesCsv, suggestedFileName } from "./exportText";
import { parseImportFile } from "./importFile";
import { localIsoTime } from "./localTime";
import { rangeError, tasksInRange } from "./range";

function task(overrides: Partial<Task> & Pick<Task, "id">): Task {
  return {
    name: overrides.id,
    date: "2026-12-13",
    completed: false,
    totalFocusTime: 0,
    isRunning: false,
    startedAt: null,
    focusIntervals: [],
    ...overrides,
  };
}

describe("CSV cells", () => {
  it.each([
    ["plain", "plain"],
    ["=SUM(A1:A9)", "'=SUM(A1:A9)"],
    ["+49 30 1234", "'+49 30 1234"],
    ["-2+3", "'-2+3"],
    ["@cmd", "'@cmd"],
    ["\t=1", "'\t=1"],
    ["\r=1", "'\r=1"],
    ["a=b", "a=b"],
    [" =1", " =1"],
    ["", ""],
  ])("neutralise(%j) is %j", (cell, expected) => {
    expect(neutralise(cell)).toBe(expected);
  });

  it.each([
    ["plain", "plain"],
    ["a,b", '"a,b"'],
    ['say "hi"', '"say ""hi"""'],
    ["two\nlines", '"two\nlines"'],
    ["cr\r", '"cr\r"'],
    ["Grüße ✓", "Grüße ✓"],
  ])("quoteCell(%j) is %j", (cell, expected) => {
    expect(quoteCell(cell)).toBe(expected);
  });

  it("neutralises before quoting, and ends every line with CRLF", () => {
    expect(csvText(["a", "b"], [['=HYPERLINK("x")', "-1,5"]])).toBe('a,b\r\n"\'=HYPERLINK(""x"")","\'-1,5"\r\n');
  });
});

describe("local times", () => {
  describe.each([
    {
      zone: "Europe/Berlin",
      januaryOffset: -60,
      winter: "2026-01-10T09:05:07+01:00",
      summer: "2026-07-10T10:05:07+02:00",
    },
    {
      zone: "America/New_York",
      januaryOffset: 300,
      winter: "2026-01-10T03:05:07-05:00",
      summer: "2026-07-10T04:05:07-04:00",
    },
    {
      zone: "Asia/Kolkata",
      januaryOffset: -330,
      winter: "2026-01-10T13:35:07+05:30",
      summer: "2026-07-10T13:35:07+05:30",
    },
    { zone: "UTC", januaryOffset: 0, winter: "2026-01-10T08:05:07+00:00", summer: "2026-07-10T08:05:07+00:00" },
  ])("in $zone", ({ winter, summer, ...zone }) => {
    useZone(zone);
    it("writes the offset in force at that moment, to the second", () => {
      expect(localIsoTime(Date.UTC(2026, 0, 10, 8, 5, 7, 999))).toBe(winter);
      expect(localIsoTime(Date.UTC(2026, 6, 10, 8, 5, 7))).toBe(summer);
    });
  });
});

describe("date ranges", () => {
  const tasks = [
    task({ id: "a", date: "2026-11-30" }),
    task({ id: "b", date: "2026-12-01" }),
    task({ id: "c", date: "2026-12-13" }),
    task({ id: "odd", date: "someday" }),
  ];
  it.each([
    [null, null, ["a", "b", "c", "odd"]],
    ["2026-12-01", null, ["b", "c"]],
    [null, "2026-12-01", ["a", "b"]],
    ["2026-12-01", "2026-12-01", ["b"]],
    ["2026-12-02", "2026-12-12", []],
  ])("from %s to %s takes %j", (from, to, ids) => {
    expect(tasksInRange(tasks, { from, to }).map((t) => t.id)).toEqual(ids);
  });

  it.each([
    [{ from: "2026-12-13", to: "2026-12-01" }, "after it ends"],
    [{ from: "2026-02-30", to: null }, "not a date"],
    [{ from: null, to: "13.12.2026" }, "not a date"],
    [{ from: "2026-1-5", to: null }, "not a date"],
  ])("refuses %j", (range, message) => {
    expect(rangeError(range)).toContain(message);
  });

  it("accepts a one-day range and open ends", () => {
    expect(rangeError({ from: "2026-12-13", to: "2026-12-13" })).toBeNull();
    expect(rangeError({ from: null, to: null })).toBeNull();
  });
});

describe("exports", () => {
  useZone({ zone: "UTC", januaryOffset: 0 });
  const at = (h: number, m = 0, s = 0) => Date.UTC(2026, 11, 13, h, m, s);
  const now = at(12);
  const tasks = [
    task({
      id: "w",
      name: "=Write, report",
      totalFocusTime: 1830,
      completed: true,
      focusIntervals: [
        { start: at(10), end: at(10, 30, 0) + 900 },
        { start: at(9), end: at(9, 0, 30) },
      ],
    }),
    task({
      id: "r",
      name: "Read",
      date: "2026-12-12",
      isRunning: true,
      startedAt: at(11, 59),
      estimateSeconds: 5400,
    }),
  ];

  it("writes one row per stretch in time order, the running one without an end", () => {
    expect(stretchesCsv(tasks, now).split("\r\n")).toEqual([
      "date,task,started,ended,seconds,completed,estimate_seconds",
      "2026-12-12,Read,2026-12-13T11:59:00+00:00,,60,false,5400",
      '2026-12-13,"\'=Write, report",2026-12-13T09:00:00+00:00,2026-12-13T09:00:30+00:00,30,true,',
      '2026-12-13,"\'=Write, report",2026-12-13T10:00:00+00:00,2026-12-13T10:30:00+00:00,1800,true,',
      "",
    ]);
  });

  it("totals each task of each day, counting the running stretch", () => {
    expect(dailyTotalsCsv(tasks, now).split("\r\n")).toEqual([
      "date,task,seconds,duration,completed,estimate_seconds",
      "2026-12-12,Read,60,00:01:00,false,5400",
      '2026-12-13,"\'=Write, report",1830,00:30:30,true,',
      "",
    ]);
  });

  it("JSON holds the header and the stored records, and reads back as the same tasks", () => {
    const text = exportJson(tasks, { from: null, to: "2026-12-13" }, now);
    const data = JSON.parse(text);
    expect(data).toMatchObject({ app: "Vorla", format: 2, exportedAt: "2026-12-13T12:00:00+00:00" });
    expect(data.range).toEqual({ from: null, to: "2026-12-13" });
    expect(typeof data.version).toBe("string");
    expect(Object.keys(data.tasks[0])).toEqual([
      "id",
      "name",
      "date",
      "completed",
      "totalFocusTime",
      "isRunning",
      "startedAt",
      "focusIntervals",
    ]);
    expect(data.tasks[1].estimateSeconds).toBe(5400);
    expect(parseImportFile(text)).toEqual({ tasks, exportedAt: now });
  });

  it.each([
    [{ format: "json", range: { from: null, to: null } }, "vorla-all.json"],
    [
      { format: "csv-stretches", range: { from: "2026-12-01", to: "2026-12-13" } },
      "vorla-2026-12-01-to-2026-12-13.csv",
    ],
    [{ format: "csv-daily", range: { from: "2026-12-13", to: "2026-12-13" } }, "vorla-2026-12-13-daily.csv"],
    [{ format: "json", range: { from: "2026-12-01", to: null } }, "vorla-2026-12-01-to-end.json"],
  ] as const)("suggests a file name for %j", (request, name) => {
    expect(suggestedFileName(request)).toBe(name);
  });
});

describe("the command line's export", () => {
  const stored = JSON.stringify([task({ id: "a", date: "2026-12-01" }), task({ id: "b", date: "2026-12-13" })]);
  const now = Date.UTC(2026, 11, 13, 12);

  it("exports the range in the format asked for", () => {
    const result = commandLineExport(stored, { from: "2026-12-10", to: null, format: "json" }, now);
    expect("text" in result && JSON.parse(result.text).tasks.map((t: Task) => t.id)).toEqual(["b"]);
    const csv = commandLineExport(stored, { from: null, to: null, format: "csv" }, now);
    expect("text" in csv && csv.text.startsWith("date,task,started,ended,seconds,completed,estimate_seconds\r\n")).toBe(
      true,
    );
  });

  it.each([
    ["a bad range", stored, { from: "2026-12-13", to: "2026-12-01", format: "csv" }, "after it ends"],
    ["an unknown format", stored, { from: null, to: null, format: "xlsx" }, "Unknown format"],
    ["a date that is no text", stored, { from: 20261213, to: null, format: "csv" }, "must be text"],
    ["unreadable data", '[{"id":1}]', { from: null, to: null, format: "json" }, "could not be read"],
    ["data that is no list", "{", { from: null, to: null, format: "json" }, "could not be read"],
  ])("answers an error for %s", (_, text, request, message) => {
    const result = commandLineExport(text, request, now);
    expect("error" in result && result.error).toContain(message);
  });

  it("exports an empty list when nothing was ever stored", () => {
    const result = commandLineExport(null, { from: null, to: null, format: "json" }, now);
    expect("text" in result && JSON.parse(result.text).tasks).toEqual([]);
  });
});
