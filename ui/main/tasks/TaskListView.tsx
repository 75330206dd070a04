// Placeholder until the Tasks tab lands.
export function TaskListView() {
  return <div data-slot="task-list-view" />;
}
