import { CheckIcon } from "../../kit/icons";

/**
 * Under the add field: the name just added when the list has no room to show
 * it. Always in the page (empty when there is nothing to say), so screen
 * readers hear each new note.
 */
export function PopupAddedNote({ name }: { name: string | null }) {
  return (
    <p
      role="status"
      data-slot="popup-added"
      className={name === null ? undefined : "mt-2 flex items-center gap-2 text-xs font-medium text-muted-foreground"}
    >
      {name !== null && (
        <>
          <CheckIcon className="size-3.5 shrink-0" aria-hidden />
          <span className="truncate">{`Added \u201C${name}\u201D`}</span>
        </>
      )}
    </p>
  );
}
