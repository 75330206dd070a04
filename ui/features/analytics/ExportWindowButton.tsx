import { Button } from "../../kit/button";
import { ExportIcon } from "../../kit/icons";
import { formatDateLabel } from "../../domain/dates";
import type { DateKey } from "../../domain/task";
import { useTransferIfThere } from "../shared/transferActions";

export interface ExportWindowButtonProps {
  start: DateKey;
  end: DateKey;
  today: DateKey;
}

/** Exports the days the section shows. */
export function ExportWindowButton({ start, end, today }: ExportWindowButtonProps) {
  const transfer = useTransferIfThere();
  if (!transfer) return null;
  const days =
    start === end ? formatDateLabel(start, today) : `${formatDateLabel(start, today)} – ${formatDateLabel(end, today)}`;
  return (
    <Button
      type="button"
      variant="outline"
      size="sm"
      disabled={!transfer.available}
      data-tooltip={transfer.available ? `Export ${days}` : "Export works in the Vorla app"}
      onClick={() => transfer.openExport({ range: { from: start, to: end }, label: days })}
    >
      <ExportIcon aria-hidden />
      Export…
    </Button>
  );
}
