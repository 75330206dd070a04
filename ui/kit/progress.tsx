import type { ComponentProps } from "react";
import { Progress as ProgressPrimitive } from "@base-ui/react/progress";
import { cn, type WithClassName } from "./cn";

/** A percentage held to 0–100; NaN (say, a 0/0 ratio) reads as empty. */
export function clampPercent(value: number): number {
  if (Number.isNaN(value)) return 0;
  return Math.min(100, Math.max(0, value));
}

export type ProgressProps = WithClassName<
  Omit<ComponentProps<typeof ProgressPrimitive.Root>, "value" | "min" | "max">
> & {
  /** Percent of 0–100; values outside are clamped, so the bar never overflows or runs backwards. */
  value: number;
  trackClassName?: string;
  indicatorClassName?: string;
};

/**
 * A progress bar on 0–100. Children (the view's label and value texts) come
 * first in a wrapping row; the track follows on its own full-width line.
 */
export function Progress({ className, trackClassName, indicatorClassName, value, children, ...props }: ProgressProps) {
  return (
    <ProgressPrimitive.Root
      data-slot="progress"
      value={clampPercent(value)}
      min={0}
      max={100}
      className={cn("flex flex-wrap gap-3", className)}
      // The primitive appends a hidden "x" to its children, which screen readers
      // read out; the bar's own children replace them.
      render={(rootProps) => (
        <div {...rootProps}>
          {children}
          <ProgressTrack className={trackClassName}>
            <ProgressIndicator className={indicatorClassName} />
          </ProgressTrack>
        </div>
      )}
      {...props}
    />
  );
}

export function ProgressTrack({ className, ...props }: WithClassName<ComponentProps<typeof ProgressPrimitive.Track>>) {
  return (
    <ProgressPrimitive.Track
      data-slot="progress-track"
      className={cn("relative flex h-1 w-full items-center overflow-x-hidden rounded-full bg-muted", className)}
      {...props}
    />
  );
}

export function ProgressIndicator({
  className,
  ...props
}: WithClassName<ComponentProps<typeof ProgressPrimitive.Indicator>>) {
  return (
    <ProgressPrimitive.Indicator
      data-slot="progress-indicator"
      className={cn("h-full bg-primary transition-all", className)}
      {...props}
    />
  );
}

/** Optional label part: names the bar for assistive technology. */
export function ProgressLabel({ className, ...props }: WithClassName<ComponentProps<typeof ProgressPrimitive.Label>>) {
  return (
    <ProgressPrimitive.Label data-slot="progress-label" className={cn("text-sm font-medium", className)} {...props} />
  );
}

/** Optional value part: the formatted value, by default as a percentage. */
export function ProgressValue({ className, ...props }: WithClassName<ComponentProps<typeof ProgressPrimitive.Value>>) {
  return (
    <ProgressPrimitive.Value
      data-slot="progress-value"
      className={cn("ml-auto text-sm text-muted-foreground tabular-nums", className)}
      {...props}
    />
  );
}
