// The line icons the views use (24 px grid, 2 px round strokes, currentColor).
// Views set the size with a class (size-3, size-3.5, size-4, size-5, size-6).
export type { LucideIcon as Icon, LucideProps as IconProps } from "lucide-react";
export {
  Plus as PlusIcon,
  X as CloseIcon,
  TriangleExclamationPoint as WarningIcon,
  Check as CheckIcon,
  Play as PlayIcon,
  Pause as PauseIcon,
  Pencil as RenameIcon,
  Trash as TrashIcon,
  ListChecks as ListChecksIcon,
  CircleCheck as CircleCheckIcon,
  Clock as ClockIcon,
  SquareCheckBig as TasksTabIcon,
  ChartColumn as AnalyticsTabIcon,
  Sun as SunIcon,
  Moon as MoonIcon,
  Monitor as MonitorIcon,
  GripVertical as DragHandleIcon,
  Calendar as CalendarIcon,
  ChevronLeft as ChevronLeftIcon,
  ChevronRight as ChevronRightIcon,
  ChevronDown as ChevronDownIcon,
  ExternalLink as ExternalLinkIcon,
  Power as PowerIcon,
} from "lucide-react";
