import type { ComponentProps, ReactNode } from "react";
import { AlertDialog as AlertDialogPrimitive } from "@base-ui/react/alert-dialog";
import { cn, type WithClassName } from "./cn";
import { buttonVariants, type ButtonSize, type ButtonVariant } from "./button";

/**
 * A modal confirmation. The view holds `open` and clears it in `onOpenChange`
 * (Escape and the cancel button report `false`); a click on the backdrop does
 * nothing. Focus stays inside while open and returns to where it was on close.
 */
export function AlertDialog(props: ComponentProps<typeof AlertDialogPrimitive.Root>) {
  return <AlertDialogPrimitive.Root {...props} />;
}

/** Optional: a button that opens the dialog, for views that let the dialog hold its own state. */
export function AlertDialogTrigger({
  className,
  ...props
}: WithClassName<ComponentProps<typeof AlertDialogPrimitive.Trigger>>) {
  return <AlertDialogPrimitive.Trigger data-slot="alert-dialog-trigger" className={className} {...props} />;
}

export function AlertDialogBackdrop({
  className,
  ...props
}: WithClassName<ComponentProps<typeof AlertDialogPrimitive.Backdrop>>) {
  return (
    <AlertDialogPrimitive.Backdrop
      data-slot="alert-dialog-backdrop"
      className={cn(
        "fixed inset-0 z-50 bg-black/50 backdrop-blur-[1px] transition-opacity duration-150",
        "data-starting-style:opacity-0 data-ending-style:opacity-0",
        className,
      )}
      {...props}
    />
  );
}

/** The dialog card, centred in the window over its own backdrop (both portalled to the body). */
export function AlertDialogContent({
  className,
  ...props
}: WithClassName<ComponentProps<typeof AlertDialogPrimitive.Popup>>) {
  return (
    <AlertDialogPrimitive.Portal>
      <AlertDialogBackdrop />
      <AlertDialogPrimitive.Popup
        data-slot="alert-dialog-content"
        className={cn(
          "fixed top-1/2 left-1/2 z-50 grid w-[calc(100%-2rem)] max-w-sm -translate-x-1/2 -translate-y-1/2 gap-4",
          "rounded-xl border border-border bg-background p-5 text-foreground shadow-lg outline-none",
          "transition-[opacity,scale] duration-150",
          "data-starting-style:scale-95 data-starting-style:opacity-0 data-ending-style:scale-95 data-ending-style:opacity-0",
          className,
        )}
        {...props}
      />
    </AlertDialogPrimitive.Portal>
  );
}

export function AlertDialogHeader({ className, ...props }: ComponentProps<"div">) {
  return (
    <div data-slot="alert-dialog-header" className={cn("flex flex-col gap-1.5 text-left", className)} {...props} />
  );
}

export function AlertDialogFooter({ className, ...props }: ComponentProps<"div">) {
  return (
    <div data-slot="alert-dialog-footer" className={cn("flex flex-row justify-end gap-2", className)} {...props} />
  );
}

export function AlertDialogTitle({
  className,
  ...props
}: WithClassName<ComponentProps<typeof AlertDialogPrimitive.Title>>) {
  return (
    <AlertDialogPrimitive.Title
      data-slot="alert-dialog-title"
      className={cn("text-base font-semibold", className)}
      {...props}
    />
  );
}

export function AlertDialogDescription({
  className,
  ...props
}: WithClassName<ComponentProps<typeof AlertDialogPrimitive.Description>>) {
  return (
    <AlertDialogPrimitive.Description
      data-slot="alert-dialog-description"
      className={cn("text-sm text-muted-foreground", className)}
      {...props}
    />
  );
}

/** The question's title and the sentence under it. */
export function AlertDialogHead({ title, description }: { title: ReactNode; description: ReactNode }) {
  return (
    <AlertDialogHeader>
      <AlertDialogTitle>{title}</AlertDialogTitle>
      <AlertDialogDescription>{description}</AlertDialogDescription>
    </AlertDialogHeader>
  );
}

/** Closes the dialog (the view hears it through `onOpenChange(false)`). Looks like an outline button. */
export function AlertDialogCancel({
  className,
  variant = "outline",
  size = "default",
  ...props
}: WithClassName<ComponentProps<typeof AlertDialogPrimitive.Close>> & { variant?: ButtonVariant; size?: ButtonSize }) {
  return (
    <AlertDialogPrimitive.Close
      data-slot="alert-dialog-cancel"
      className={cn(buttonVariants({ variant, size }), className)}
      {...props}
    />
  );
}

/** The confirming button. It does not close the dialog by itself: the view's handler does. */
export function AlertDialogAction({
  className,
  variant = "destructive",
  size = "default",
  type = "button",
  ...props
}: ComponentProps<"button"> & { variant?: ButtonVariant; size?: ButtonSize }) {
  return (
    <button
      data-slot="alert-dialog-action"
      type={type}
      className={cn(buttonVariants({ variant, size }), className)}
      {...props}
    />
  );
}
