#pragma once
// The document's texts in the string table: the undo menu entries, the
// header and footer commands and the save and mail messages.

#include "platform/win/WinTypes.h"

constexpr UINT IDS_UNDO_SHORTCUT = 2092, IDS_INSERT_HEADER = 2060, IDS_DELETE_HEADER = 2061, IDS_INSERT_FOOTER = 2062,
               IDS_DELETE_FOOTER = 2063, IDS_DOCUMENT_READ_ONLY = 3027, IDS_SEND_MAIL_FAILED = 3039,
               IDS_FILE_NAME_TOO_LONG = 3047;

void RegisterDocumentStrings();
