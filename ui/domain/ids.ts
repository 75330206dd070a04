/** Makes the id of a new task; injectable so tests get predictable ids. */
export type NewId = () => string;

/** A canonical lowercase version-4 UUID. */
export const randomTaskId: NewId = () => crypto.randomUUID();
