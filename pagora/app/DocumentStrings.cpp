// The document's texts in the string table: the undo menu entries, the header and footer commands
// and the save and mail messages.
#include "pagora/app/DocumentStrings.h"

#include "pagora/text/InsertObjectAction.h"
#include "platform/win/Resources.h"

void RegisterDocumentStrings()
{
    RegisterStrings({{IDS_UNDO, "&Undo"},
                     {IDS_UNDO_LINE, "&Undo Line"},
                     {IDS_REDO_LINE, "&Redo Line"},
                     {IDS_UNDO_BOX, "&Undo Box"},
                     {IDS_REDO_BOX, "&Redo Box"},
                     {IDS_REDO, "&Redo"},
                     {IDS_UNDO_SHORTCUT, "\tCtrl+Z"},
                     {IDS_INSERT_HEADER, "Insert &Header..."},
                     {IDS_DELETE_HEADER, "Delete &Header"},
                     {IDS_INSERT_FOOTER, "Insert &Footer..."},
                     {IDS_DELETE_FOOTER, "Delete &Footer"},
                     {IDS_DOCUMENT_READ_ONLY, "Document is read only."},
                     {IDS_SEND_MAIL_FAILED, "Failed to send mail."},
                     {IDS_FILE_NAME_TOO_LONG, "File name is too long. Please try again."}});
}
