import { createContext, useContext, useMemo, useState, type ReactNode } from "react";
import { GoalDialog } from "./GoalDialog";

const GoalEditingContext = createContext<(() => void) | null>(null);

/** Holds the goal's dialog outside the header menu, which closes as the dialog opens. */
export function GoalEditingProvider({ children }: { children: ReactNode }) {
  const [editing, setEditing] = useState(false);
  const open = useMemo(() => () => setEditing(true), []);
  return (
    <GoalEditingContext.Provider value={open}>
      {children}
      <GoalDialog open={editing} onClose={() => setEditing(false)} />
    </GoalEditingContext.Provider>
  );
}

/** Opens the dialog where the goal's hours are typed. */
export function useOpenGoalEditor(): () => void {
  const open = useContext(GoalEditingContext);
  if (!open) throw new Error("useOpenGoalEditor must be used inside a GoalEditingProvider");
  return open;
}
