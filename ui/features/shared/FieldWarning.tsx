import { WarningIcon } from "../../kit/icons";

/** The amber line under a name field that carries the store's refusal. */
export function FieldWarning({ message }: { message: string }) {
  return (
    <p
      role="alert"
      data-slot="field-warning"
      className="flex items-center gap-2 text-xs font-medium text-amber-600 dark:text-amber-400"
    >
      <WarningIcon className="size-3.5 shrink-0" aria-hidden />
      <span>{message}</span>
    </p>
  );
}
