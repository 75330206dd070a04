import { memo, type ReactNode } from "react";
import type { Icon } from "../../kit/icons";
import { cn } from "../../kit/cn";
import { TickingText } from "../../kit/ticking-text";

export interface StatTileProps {
  label: string;
  value: string;
  icon: Icon;
  /** Monospace with tabular digits, for times. */
  mono?: boolean;
}

/** The frame shared by the tiles and the cards of the analytics sections. */
export const tileFrame = "rounded-[14px] border border-border bg-card p-4 text-card-foreground";

/** Drawn again only when its figure changes: a running clock leaves the counts as they are. */
export const StatTile = memo(function StatTile({ label, value, icon: TileIcon, mono = false }: StatTileProps) {
  return (
    <div data-slot="stat-tile" className={cn(tileFrame, "flex flex-col gap-1.5")}>
      <div className="flex items-center justify-between text-muted-foreground">
        <span className="text-xs font-medium">{label}</span>
        <TileIcon className="size-3.5" aria-hidden />
      </div>
      <div className={cn("text-xl font-semibold tracking-tight", mono && "font-mono tabular-nums")}>
        <TickingText text={value} />
      </div>
    </div>
  );
});

/** Three tiles: one column, three from 640 px. */
export function StatTiles({ children }: { children: ReactNode }) {
  return <div className="grid grid-cols-1 gap-3 sm:grid-cols-3">{children}</div>;
}
