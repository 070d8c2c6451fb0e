/*
 * Asks the user for one file through the native dialog and gives its path, or nothing when there
 * is none.
 */
#include <gtk/gtk.h>

#include "desktop/dialogs/Dialogs.h"
#include "desktop/host/Handle.h"

namespace desktop {

std::optional<std::string> runFileChooser(const char* title, std::initializer_list<const char*> mimeTypes) {
    const Handle<GtkFileChooserNative, g_object_unref> dialog(
        gtk_file_chooser_native_new(title, nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr));
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog.get());

    // Starts with a floating reference that the chooser takes over, so no Handle frees it.
    GtkFileFilter* filter = gtk_file_filter_new();
    for (const char* type : mimeTypes) gtk_file_filter_add_mime_type(filter, type);
    gtk_file_chooser_set_filter(chooser, filter);

    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog.get())) != GTK_RESPONSE_ACCEPT) return std::nullopt;
    // Null when the choice has no local path.
    const Handle<char, g_free> path(gtk_file_chooser_get_filename(chooser));
    if (!path) return std::nullopt;
    return path.get();
}

}
