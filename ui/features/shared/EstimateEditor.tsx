import { useState } from "react";
import { estimateText, parseEstimate } from "../../domain/estimate";
import type { Task } from "../../domain/task";
import { InlineEditor } from "./InlineEditor";

export interface EstimateEditorProps {
  task: Task;
  onSetEstimate: (id: string, seconds: number | null) => void;
  onDone: () => void;
}

/** Edits the time planned for a task in place; an empty field takes the estimate away. */
export function EstimateEditor({ task, onSetEstimate, onDone }: EstimateEditorProps) {
  // Fixed at opening, as the rename's are.
  const [opened] = useState(() => ({ name: task.name, estimate: task.estimateSeconds }));
  return (
    <InlineEditor
      slot="estimate-editor"
      initialText={opened.estimate === undefined ? "" : estimateText(opened.estimate)}
      label={`Estimate for ${opened.name}`}
      placeholder="e.g. 45m or 1h30"
      saveLabel="Save estimate"
      cancelLabel="Cancel estimate"
      onSave={(text) => {
        const parsed = parseEstimate(text);
        if ("error" in parsed) return { success: false, error: parsed.error };
        onSetEstimate(task.id, parsed.seconds);
        return { success: true };
      }}
      onDone={onDone}
    />
  );
}
