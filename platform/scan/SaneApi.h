/*
 * Declares by hand the data layouts and function signatures needed to call a scanner library found
 * only at run time. Values, member order and integer widths have to match the library's binary
 * interface, since no linker checks them. A session runs through the table in order: init,
 * getDevices, open, options through getOptionDescriptor and controlOption, then start,
 * getParameters and repeated read. It ends with cancel, close and exit.
 */
#pragma once
// The C interface of a SANE library (libsane.so.1) as the SANE standard
// publishes it: the types its entry points pass and the entry points the
// scanner layer resolves when it loads the library at run time. Nothing here
// links against libsane; SaneLibrary.h loads it.

#include <cstdint>

extern "C" {

using SANE_Byte = unsigned char;
using SANE_Word = int;
using SANE_Bool = SANE_Word;
using SANE_Int = SANE_Word;
using SANE_Char = char;
using SANE_String = SANE_Char*;
using SANE_String_Const = const SANE_Char*;
using SANE_Handle = void*;

// The values are part of the binary interface, so their order must not change. SANE_STATUS_EOF
// from read marks the end of a frame and is not a failure.
enum SANE_Status : int {
    SANE_STATUS_GOOD = 0,
    SANE_STATUS_UNSUPPORTED,
    SANE_STATUS_CANCELLED,
    SANE_STATUS_DEVICE_BUSY,
    SANE_STATUS_INVAL,
    SANE_STATUS_EOF,
    SANE_STATUS_JAMMED,
    SANE_STATUS_NO_DOCS,
    SANE_STATUS_COVER_OPEN,
    SANE_STATUS_IO_ERROR,
    SANE_STATUS_NO_MEM,
    SANE_STATUS_ACCESS_DENIED
};

// The type decides how controlOption treats its value pointer. SANE_TYPE_FIXED is a word with 16
// fraction bits, so 1.5 is 98304; a group carries no value.
enum SANE_Value_Type : int {
    SANE_TYPE_BOOL = 0,
    SANE_TYPE_INT,
    SANE_TYPE_FIXED,
    SANE_TYPE_STRING,
    SANE_TYPE_BUTTON,
    SANE_TYPE_GROUP
};
enum SANE_Unit : int {
    SANE_UNIT_NONE = 0,
    SANE_UNIT_PIXEL,
    SANE_UNIT_BIT,
    SANE_UNIT_MM,
    SANE_UNIT_DPI,
    SANE_UNIT_PERCENT,
    SANE_UNIT_MICROSECOND
};
enum SANE_Constraint_Type : int {
    SANE_CONSTRAINT_NONE = 0,
    SANE_CONSTRAINT_RANGE,
    SANE_CONSTRAINT_WORD_LIST,
    SANE_CONSTRAINT_STRING_LIST
};
enum SANE_Action : int { SANE_ACTION_GET_VALUE = 0, SANE_ACTION_SET_VALUE, SANE_ACTION_SET_AUTO };
// Gray and RGB deliver the image in one frame, while red, green and blue arrive as separate
// frames.
enum SANE_Frame : int { SANE_FRAME_GRAY = 0, SANE_FRAME_RGB, SANE_FRAME_RED, SANE_FRAME_GREEN, SANE_FRAME_BLUE };

struct SANE_Device {
    SANE_String_Const name;
    SANE_String_Const vendor;
    SANE_String_Const model;
    SANE_String_Const type;
};

// For an option of type SANE_TYPE_FIXED these words are fixed point as well. A quant of 0 means
// there is no step.
struct SANE_Range {
    SANE_Word min;
    SANE_Word max;
    SANE_Word quant;
};

// size is in bytes, so an option of several words holds size / sizeof(SANE_Word) of them.
struct SANE_Option_Descriptor {
    SANE_String_Const name;
    SANE_String_Const title;
    SANE_String_Const desc;
    SANE_Value_Type type;
    SANE_Unit unit;
    SANE_Int size;
    SANE_Int cap;
    SANE_Constraint_Type constraint_type;
    // constraint_type says which member is valid. A string list ends with a null pointer, while a
    // word list holds its count in the first element.
    union {
        const SANE_String_Const* string_list;
        const SANE_Word* word_list;
        const SANE_Range* range;
    } constraint;
};

struct SANE_Parameters {
    SANE_Frame format;
    SANE_Bool last_frame;
    SANE_Int bytes_per_line;
    SANE_Int pixels_per_line;
    // Is -1 when the height is not known beforehand, so a reader must then go on until the end of
    // the frame.
    SANE_Int lines;
    SANE_Int depth;
};

using SANE_Auth_Callback = void (*)(SANE_String_Const resource, SANE_Char* username, SANE_Char* password);

}  // extern "C"

// The entry points of a loaded library; all of them are set once it loaded.
struct SaneEntryPoints {
    SANE_Status (*init)(SANE_Int* version, SANE_Auth_Callback authorize) = nullptr;
    void (*exit)() = nullptr;
    // The list ends with a null pointer and belongs to the library; names needed later have to be
    // copied.
    SANE_Status (*getDevices)(const SANE_Device*** list, SANE_Bool localOnly) = nullptr;
    SANE_Status (*open)(SANE_String_Const name, SANE_Handle* handle) = nullptr;
    void (*close)(SANE_Handle handle) = nullptr;
    const SANE_Option_Descriptor* (*getOptionDescriptor)(SANE_Handle handle, SANE_Int option) = nullptr;
    SANE_Status (*controlOption)(SANE_Handle handle, SANE_Int option, SANE_Action action, void* value,
                                 SANE_Int* info) = nullptr;
    SANE_Status (*getParameters)(SANE_Handle handle, SANE_Parameters* parameters) = nullptr;
    SANE_Status (*start)(SANE_Handle handle) = nullptr;
    SANE_Status (*read)(SANE_Handle handle, SANE_Byte* data, SANE_Int maxLength, SANE_Int* length) = nullptr;
    void (*cancel)(SANE_Handle handle) = nullptr;
};
