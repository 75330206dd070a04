/* The yardstick for start-up: the least a two-window WebKitGTK program does
 * (two windows, two web views in one context, two trivial pages). Prints
 * "loaded" once both pages have finished loading. */
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>
#include <stdio.h>

static int pending = 2;

static void on_load_changed(WebKitWebView *view, WebKitLoadEvent event, gpointer data) {
    (void)view;
    (void)data;
    if (event == WEBKIT_LOAD_FINISHED && --pending == 0) {
        printf("loaded\n");
        fflush(stdout);
    }
}

static GtkWidget *add_window(WebKitWebContext *context, int width, int height, gboolean show) {
    GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWidget *view = webkit_web_view_new_with_context(context);
    gtk_window_set_default_size(GTK_WINDOW(window), width, height);
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), NULL);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), "<html><body>hello</body></html>", "about:blank");
    gtk_widget_show(view);
    if (show) gtk_widget_show(window); else gtk_widget_realize(window);
    return window;
}

int main(int argc, char **argv) {
    gtk_init(&argc, &argv);
    WebKitWebContext *context = webkit_web_context_new();
    add_window(context, 800, 600, TRUE);
    add_window(context, 320, 400, FALSE);
    gtk_main();
    return 0;
}
