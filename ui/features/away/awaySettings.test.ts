import { describe, expect, it } from "vitest";
import { DEFAULT_AWAY_SETTINGS, encodeAwaySettings, parseAwaySettings } from "./awaySettings";

describe("parseAwaySettings", () => {
  it.each([
    [null, DEFAULT_AWAY_SETTINGS],
    ["not json", DEFAULT_AWAY_SETTINGS],
    ["[]", DEFAULT_AWAY_SETTINGS],
    ['{"enabled":false}', { enabled: false, thresholdMinutes: 10 }],
    ['{"enabled":"no","thresholdMinutes":30}', { enabled: true, thresholdMinutes: 30 }],
    ['{"enabled":true,"thresholdMinutes":7}', { enabled: true, thresholdMinutes: 10 }],
    ['{"enabled":true,"thresholdMinutes":"5"}', { enabled: true, thresholdMinutes: 10 }],
  ])("reads %j", (text, settings) => {
    expect(parseAwaySettings(text)).toEqual(settings);
  });

  it("reads back what it wrote", () => {
    const settings = { enabled: false, thresholdMinutes: 15 } as const;
    expect(parseAwaySettings(encodeAwaySettings(settings))).toEqual(settings);
  });
});
