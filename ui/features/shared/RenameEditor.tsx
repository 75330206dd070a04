import { useState } from "react";
import type { OperationResult } from "../../domain/operations";
import { InlineEditor } from "./InlineEditor";

export interface RenameEditorProps {
  taskId: string;
  /** The name when the editor opened; the text and the field's name keep it even if the task is renamed elsewhere. */
  initialName: string;
  onRename: (id: string, name: string) => OperationResult;
  onDone: () => void;
}

/** Edits a task's name in place. */
export function RenameEditor({ taskId, initialName, onRename, onDone }: RenameEditorProps) {
  // Fixed at opening: a rename from the other window does not change it.
  const [openedAs] = useState(initialName);
  return (
    <InlineEditor
      slot="rename-editor"
      initialText={openedAs}
      label={`New name for ${openedAs}`}
      saveLabel="Save task name"
      cancelLabel="Cancel rename"
      onSave={(text) => onRename(taskId, text)}
      onDone={onDone}
    />
  );
}
