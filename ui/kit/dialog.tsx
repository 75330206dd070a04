import type { ComponentProps, ReactNode } from "react";
import { Dialog as DialogPrimitive } from "@base-ui/react/dialog";
import { cn, type WithClassName } from "./cn";
import { buttonVariants, type ButtonSize, type ButtonVariant } from "./button";

/**
 * A modal window for a short task with choices (an export, an import's
 * preview). The view holds `open` and clears it in `onOpenChange` (Escape, a
 * close button or a press on the backdrop report `false`). Focus stays inside
 * while open and returns to where it was on close.
 */
export function Dialog(props: ComponentProps<typeof DialogPrimitive.Root>) {
  return <DialogPrimitive.Root {...props} />;
}

/** The dialog card, centred in the window over its own backdrop (both portalled to the body). */
export function DialogContent({ className, ...props }: WithClassName<ComponentProps<typeof DialogPrimitive.Popup>>) {
  return (
    <DialogPrimitive.Portal>
      <DialogPrimitive.Backdrop
        data-slot="dialog-backdrop"
        className={cn(
          "fixed inset-0 z-50 bg-black/50 backdrop-blur-[1px] transition-opacity duration-150",
          "data-starting-style:opacity-0 data-ending-style:opacity-0",
        )}
      />
      <DialogPrimitive.Popup
        data-slot="dialog-content"
        className={cn(
          "fixed top-1/2 left-1/2 z-50 grid max-h-[calc(100%-2rem)] w-[calc(100%-2rem)] max-w-md -translate-x-1/2 -translate-y-1/2",
          "gap-4 overflow-y-auto rounded-xl border border-border bg-background p-5 text-foreground shadow-lg outline-none",
          "transition-[opacity,scale] duration-150",
          "data-starting-style:scale-95 data-starting-style:opacity-0 data-ending-style:scale-95 data-ending-style:opacity-0",
          className,
        )}
        {...props}
      />
    </DialogPrimitive.Portal>
  );
}

export function DialogHeader({ className, ...props }: ComponentProps<"div">) {
  return <div data-slot="dialog-header" className={cn("flex flex-col gap-1.5 text-left", className)} {...props} />;
}

export function DialogFooter({ className, ...props }: ComponentProps<"div">) {
  return <div data-slot="dialog-footer" className={cn("flex flex-row justify-end gap-2", className)} {...props} />;
}

export function DialogTitle({ className, ...props }: WithClassName<ComponentProps<typeof DialogPrimitive.Title>>) {
  return (
    <DialogPrimitive.Title data-slot="dialog-title" className={cn("text-base font-semibold", className)} {...props} />
  );
}

export function DialogDescription({
  className,
  ...props
}: WithClassName<ComponentProps<typeof DialogPrimitive.Description>>) {
  return (
    <DialogPrimitive.Description
      data-slot="dialog-description"
      className={cn("text-sm text-muted-foreground", className)}
      {...props}
    />
  );
}

/** The title and the sentence under it that every dialog opens with; `children` add lines below them. */
export function DialogHead({
  title,
  description,
  children,
}: {
  title: ReactNode;
  description: ReactNode;
  children?: ReactNode;
}) {
  return (
    <DialogHeader>
      <DialogTitle>{title}</DialogTitle>
      <DialogDescription>{description}</DialogDescription>
      {children}
    </DialogHeader>
  );
}

/** Closes the dialog (the view hears it through `onOpenChange(false)`). Looks like an outline button. */
export function DialogClose({
  className,
  variant = "outline",
  size = "default",
  ...props
}: WithClassName<ComponentProps<typeof DialogPrimitive.Close>> & { variant?: ButtonVariant; size?: ButtonSize }) {
  return (
    <DialogPrimitive.Close
      data-slot="dialog-close"
      className={cn(buttonVariants({ variant, size }), className)}
      {...props}
    />
  );
}
