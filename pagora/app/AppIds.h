#pragma once
// The numbers of the program's resources and commands that the application,
// its frame and its menus share.

#include "platform/win/WinTypes.h"

// Resources.
constexpr UINT IDR_MAINFRAME = 128;  // menu, accelerators, document string, frame help id
constexpr UINT IDR_CONTAINER = 6;    // the container's in-place resources (unused here)
constexpr UINT IDD_ABOUTBOX = 100, IDD_CREDITS = 334, IDD_SPLASH = 132, IDD_OPEN_TEMPLATE = 333, IDD_PREFERENCES = 197;
constexpr UINT IDD_FORMAT_BAR = 103, IDD_PAGE_TURNER = 213, IDD_TOOLS_BAR = 252, IDD_HRULER = 272, IDD_VRULER = 273;

// Strings.
constexpr UINT IDS_OLE_INIT_FAILED = 100, IDS_OPEN_FILTER = 130, IDS_APP_TITLE_SHORT = 131, IDS_MACHINE_KEY = 134,
               IDS_QUICKSTART = 137, IDS_INSTALL_ROOT = 139, IDS_QUIKSTRT = 140, IDS_MAKER = 141,
               IDS_DICTIONARIES = 142, IDS_HELP_FILE_NAME = 158;
constexpr UINT IDS_KIND_NAMES = 150, IDS_KIND_SHORT_NAMES = 160;  // + kind 0-5
constexpr UINT IDS_NOT_REACHED_NET = 3038, IDS_DRAW_A_LINE = 3057, IDS_DRAW_A_BOX = 3058, IDS_REVERT_QUESTION = 3069,
               IDS_FEW_COLOURS = 3070, IDS_ALREADY_OPEN = 3079, IDS_FILE_NOT_FOUND = 3015, IDS_INVALID_TYPE = 3019,
               IDS_UNABLE_TO_OPEN = 3011;

// Commands of the application and the frame.
constexpr UINT ID_PREFERENCES = 32776, ID_QUICKSTART_DEMOS = 32984, ID_VIEW_TEXT_TOOLBAR = 32918,
               ID_VIEW_OBJECT_TOOLBAR = 32919, ID_VIEW_RULERS = 32792, ID_ACCESS_INTERNET = 33002,
               ID_VIEW_EASY_STEPS = 32990, ID_SEARCH_HELP = 32837, ID_TWAIN_SELECT = 33019, ID_TWAIN_ACQUIRE = 33018,
               ID_DRAW_LINE = 32810, ID_DRAW_BOX = 32811;
constexpr UINT ID_FILE_PRINT_SETUP_CMD = 57606;  // Print and Print Preview: platform/mfc/View.h
constexpr UINT ID_LINE_STYLE_FIRST = 32941, ID_LINE_STYLE_LAST = 32960, ID_BOX_STYLE_FIRST = 32961,
               ID_BOX_STYLE_LAST = 32980;
constexpr int kLineStyleItems = 12, kBoxStyleItems = 12;

// Controls of the bars.
constexpr int IDC_MESSAGE_PANE = 1080;

// The program's version (the "ProductVersion" of its version block).
constexpr const char* kPagoraVersion = "1.0";
