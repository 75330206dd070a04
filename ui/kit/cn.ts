import { clsx, type ClassValue } from "clsx";
import { twMerge } from "tailwind-merge";

/** Joins class names; where two Tailwind classes conflict, the later one wins, so a view's classes override the kit's. */
export function cn(...inputs: ClassValue[]): string {
  return twMerge(clsx(inputs));
}

/**
 * Props of a headless primitive with `className` narrowed to a plain string:
 * the kit merges it with its own classes, and views style states through data
 * attributes (`data-active:`, `data-open:`) rather than class functions.
 */
export type WithClassName<P> = Omit<P, "className"> & { className?: string };
