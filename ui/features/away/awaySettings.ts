/** Whether a running timer asks about time away, and after how many minutes away. */
export interface AwaySettings {
  readonly enabled: boolean;
  readonly thresholdMinutes: AwayThreshold;
}

export const AWAY_THRESHOLDS = [5, 10, 15, 30] as const;
export type AwayThreshold = (typeof AWAY_THRESHOLDS)[number];

/** Its own key, shared by both windows, as JSON. */
export const AWAY_SETTINGS_KEY = "vorla-away-detection";

export const DEFAULT_AWAY_SETTINGS: AwaySettings = { enabled: true, thresholdMinutes: 10 };

function isThreshold(value: unknown): value is AwayThreshold {
  return AWAY_THRESHOLDS.includes(value as AwayThreshold);
}

/** The stored settings; each part that is missing or unusable takes its default. */
export function parseAwaySettings(text: string | null): AwaySettings {
  let value: unknown = null;
  try {
    value = text === null ? null : JSON.parse(text);
  } catch {
    // Unreadable: the defaults stand.
  }
  const stored = typeof value === "object" && value !== null ? (value as Record<string, unknown>) : {};
  return {
    enabled: typeof stored.enabled === "boolean" ? stored.enabled : DEFAULT_AWAY_SETTINGS.enabled,
    thresholdMinutes: isThreshold(stored.thresholdMinutes)
      ? stored.thresholdMinutes
      : DEFAULT_AWAY_SETTINGS.thresholdMinutes,
  };
}

export function encodeAwaySettings(settings: AwaySettings): string {
  return JSON.stringify({ enabled: settings.enabled, thresholdMinutes: settings.thresholdMinutes });
}
