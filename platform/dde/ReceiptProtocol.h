#pragma once
// What the point-of-sale program and the receipt-print server say to each
// other over a conversation: the names, the command bytes, the framing
// conventions and the printer code pages. Both ends use this one header.
//
// - Every message is poked to the slot's item ("Item1" .. "Item8"): a command
//   byte, then its data. Numbers inside set-up messages are one byte, the
//   number + 14, so that no message holds a NUL or a control byte below 14.
// - The server answers a message by setting the item to the one byte whose
//   code is the message's length (acknowledged) or 255 (refused); a request
//   reads the item as its text followed by CR LF. A poke of the single byte 255
//   releases the item for the next message.
// - Printed text travels in command-5 messages of at most 250 bytes, in the
//   printer's code page; a line ends with 0xFB 0xFD.

#include <string>
#include <string_view>

inline constexpr char kPrintService[] = "ZURIZOVE";
inline constexpr char kPrintTopic[] = "QelmarServer";

enum ReceiptCommand : unsigned char {
    kCommandConnect = 1,  // the slot's name
    kCommandClose = 2,
    kCommandStartJob = 3,
    kCommandEndJob = 4,
    kCommandText = 5,     // text, at most kMaxTextPiece bytes
    kCommandPrinter = 6,  // flag A, flag B (1 clear, 2 set), kind letter, model+14, size+14, code page+14
    kCommandInitialise = 8,
    kCommandSerial = 9,  // data bits+14, parity letter, stop bits+14, flow+14, baud rate digits
    kCommandRelease = 255,
};

inline constexpr std::size_t kMaxTextPiece = 250;
inline constexpr unsigned char kRefused = 255;
inline constexpr char kLineEnd[] = "\xFB\xFD";
inline constexpr int kPrinterCodePages = 3;  // 0 letters without marks, 1 ISO 646-YU, 2 DOS 852

inline char ProtocolNumber(int number)
{
    return char(number + 14);
}
inline int NumberOfProtocolByte(char byte)
{
    return static_cast<unsigned char>(byte) - 14;
}

// The item of a slot, "Item1" .. "Item8"; 0 from SlotOfItem for any other name.
std::string ItemOfSlot(int slot);
int SlotOfItem(std::string_view item);

// Code page 1250 bytes with the 19 national characters (š Š đ Đ č Č ć Ć ž Ž
// ä Ä ë Ë ö Ö ü Ü ß) replaced by their bytes in the printer code page; every
// other byte unchanged. A code page outside 0..2 changes nothing.
std::string ToPrinterCodePage(std::string_view cp1250, int codePage);
// The other way, to UTF-8: a byte of the printer code page's national row is
// its character, any other byte the code page 1250 character. Letters that
// code page 0 wrote without their marks stay plain.
std::string FromPrinterCodePage(std::string_view bytes, int codePage);
