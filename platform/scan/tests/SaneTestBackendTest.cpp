// The scanner object on the installed SANE library with a private
// configuration in the test's scratch folder that enables only the `test`
// backend: devices, a scan's pixels beside what scanimage writes for the same
// options, and a read that fails mid-scan.

#include "platform/scan/Scanner.h"
#include "platform/testing/ScratchDir.h"
#include "platform/win/WinClipboard.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Scans with SANE's test backend through the real library and checks the pictures the scanner
// object delivers. The fixture writes a private configuration and points SANE_CONFIG_DIR at it
// before Init; Scan then opens a source, sets options and runs one transfer, whose bytes the
// receiver puts in `received`. PictureOfDib and PictureOfPnm turn the delivered DIB and
// scanimage's output into the same form, rows top-down, unpadded and in RGB order, so that the two
// can be compared byte for byte. A test that scans more than once has to close the source between
// scans.
struct Picture {
    int width = 0;
    int height = 0;
    int bits = 0;
    std::vector<std::uint8_t> rows;  // top-down, unpadded
};

// The DIB's rows top-down without their padding, as a PNM file holds them.
Picture PictureOfDib(const std::vector<std::uint8_t>& dib)
{
    Picture picture;
    std::int32_t width = 0, height = 0;
    std::uint16_t bits = 0;
    std::uint32_t colours = 0;
    // The fields are copied out of the BITMAPINFOHEADER by byte offset: width at 4, height at 8,
    // bits per pixel at 14, colours used at 32.
    std::memcpy(&width, dib.data() + 4, 4);
    std::memcpy(&height, dib.data() + 8, 4);
    std::memcpy(&bits, dib.data() + 14, 2);
    std::memcpy(&colours, dib.data() + 32, 4);
    picture.width = width;
    picture.height = height;
    picture.bits = bits;
    // A DIB row is padded to a multiple of four bytes. With 3 pixels of 24 bits, 72 bits give a
    // stride of (72 + 31) / 32 * 4 = 12 bytes, of which (72 + 7) / 8 = 9 hold pixels.
    const std::size_t line = (std::size_t(width) * bits + 31) / 32 * 4;
    const std::size_t used = (std::size_t(width) * bits + 7) / 8;
    // The pixels follow the 40-byte header and a palette of four bytes a colour. The palette's
    // length is taken from the header's count alone: 256 colours put the first pixel at 40 + 1024
    // = 1064.
    const std::uint8_t* pixels = dib.data() + 40 + 4 * colours;
    // With a positive height the bottom row is stored first, so going from the last stored row to
    // the first gives the picture from the top.
    for (int y = height - 1; y >= 0; --y) {
        const std::uint8_t* row = pixels + std::size_t(y) * line;
        // A DIB keeps 24-bit pixels as blue, green, red and a P6 file as red, green, blue, so the
        // bytes are swapped here. Other depths are copied as they are, without the row's padding.
        if (bits == 24)
            for (int x = 0; x < width; ++x)
                picture.rows.insert(picture.rows.end(), {row[3 * x + 2], row[3 * x + 1], row[3 * x]});
        else
            picture.rows.insert(picture.rows.end(), row, row + used);
    }
    return picture;
}

// A PNM file (P4, P5 or P6) as scanimage writes it.
Picture PictureOfPnm(const std::string& file)
{
    Picture picture;
    std::size_t at = 0;
    // Gives the next word of the header, past white space and `#` comment lines, and leaves `at`
    // on the white space behind it. At the end of the file the word is empty, which atoi turns
    // into 0.
    const auto token = [&] {
        for (;;) {
            while (at < file.size() && std::isspace(static_cast<unsigned char>(file[at]))) ++at;
            if (at < file.size() && file[at] == '#')
                while (at < file.size() && file[at] != '\n') ++at;
            else
                break;
        }
        const std::size_t start = at;
        while (at < file.size() && !std::isspace(static_cast<unsigned char>(file[at]))) ++at;
        return file.substr(start, at - start);
    };
    const std::string kind = token();
    picture.width = std::atoi(token().c_str());
    picture.height = std::atoi(token().c_str());
    picture.bits = kind == "P6" ? 24 : kind == "P5" ? 8 : 1;
    // P5 and P6 state a maximum value after the size, P4 does not. Reading one there would eat
    // into the pixels.
    if (kind != "P4") token();
    // Exactly one white-space byte ends the header. Skipping more could lose pixels, since a pixel
    // byte may have the value of a space or newline.
    ++at;
    picture.rows.assign(file.begin() + long(at), file.end());
    // Line art: the bits after a row's last pixel are no pixels (the backend leaves them as they fall).
    const std::size_t line = (std::size_t(picture.width) + 7) / 8;
    // A width of 10 takes 2 bytes a row, and 0xFF << 6 cut to a byte is 0xC0, which keeps the last
    // two pixels. Only this side is masked, so the comparison also requires those spare bits to be
    // zero in the DIB.
    if (picture.bits == 1 && picture.width % 8)
        for (std::size_t end = line; end <= picture.rows.size(); end += line)
            picture.rows[end - 1] &= std::uint8_t(0xFF << (8 - picture.width % 8));
    return picture;
}

// Takes over the memory: the bytes are copied and the handle is freed. A null handle, which is
// what a failed scan delivers, gives an empty vector.
std::vector<std::uint8_t> BytesOf(HGLOBAL memory)
{
    std::vector<std::uint8_t> bytes;
    if (const auto* data = static_cast<const std::uint8_t*>(GlobalLock(memory))) {
        bytes.assign(data, data + GlobalSize(memory));
        GlobalUnlock(memory);
    }
    GlobalFree(memory);
    return bytes;
}

class SaneTestBackend : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only a probe, so that a machine without the library skips the tests instead of failing
        // them. The scanner loads the library for itself in Init.
        void* library = dlopen("libsane.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!library) GTEST_SKIP() << "needs the SANE library (Debian package libsane1)";
        dlclose(library);
        scratch.Write("dll.conf", "test\n");
        // Must be set before Init, because SANE looks for its configuration when it starts.
        setenv("SANE_CONFIG_DIR", scratch.Path().c_str(), 1);
        ASSERT_EQ(scanner.Init(nullptr, nullptr), 0);
        scanner.SetTransferReceiver([this](HGLOBAL memory) { received.push_back(BytesOf(memory)); });
    }
    void TearDown() override
    {
        // Also runs after a skipped SetUp, when the scanner was never opened. The library is
        // closed while its configuration folder is still named.
        scanner.Shutdown();
        unsetenv("SANE_CONFIG_DIR");
    }

    // One scan with the options; the DIB it delivered (empty for none).
    std::vector<std::uint8_t> Scan(const std::vector<std::pair<std::string, std::string>>& options)
    {
        // Options belong to an open device, so they are set between Acquire and the transfer. The
        // receiver has run by the time TransferReady returns, and after a good scan the source is
        // still enabled.
        received.clear();
        EXPECT_EQ(scanner.Acquire(), 0);
        for (const auto& [name, value] : options) EXPECT_EQ(scanner.SetOption(name, value), 0) << name;
        scanner.TransferReady();
        EXPECT_EQ(received.size(), 1u);
        return received.empty() ? std::vector<std::uint8_t>{} : received.front();
    }

    std::string ScanImage(const std::vector<std::pair<std::string, std::string>>& options)
    {
        // The quotes carry values with a space, such as 'Color pattern', so a value must not hold
        // a single quote itself. The timeout ends a scanimage that hangs.
        std::string command = "SANE_CONFIG_DIR='" + scratch.Path() + "' timeout 60 scanimage -d test:0 --format=pnm";
        for (const auto& [name, value] : options) command += " --" + name + " '" + value + "'";
        command += " 2>/dev/null";
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[65536];
            // Appends by count, not as a C string, since pixel data holds zero bytes.
            for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
            pclose(pipe);
        }
        return out;
    }

    ScratchDir scratch;
    CBScanner scanner;
    std::vector<std::vector<std::uint8_t>> received;
};

TEST_F(SaneTestBackend, ListsTheTestDevicesAndOpensTheFirst)
{
    ASSERT_EQ(scanner.Sources().size(), 2u);
    EXPECT_EQ(scanner.Sources()[0].device, "test:0");
    EXPECT_EQ(scanner.Sources()[1].device, "test:1");
    EXPECT_EQ(scanner.GetDefaultSource(), 0);
    EXPECT_EQ(scanner.sourceIdentity.productName, "frontend-tester");
    EXPECT_EQ(scanner.Acquire(), 0);
    EXPECT_EQ(scanner.state, 5);
    EXPECT_EQ(scanner.DisableAndCloseSource(), 0);
    EXPECT_EQ(scanner.state, 3);
}

TEST_F(SaneTestBackend, SolidBlackGivesAnAllBlackPictureAndTheSourceStaysEnabled)
{
    const std::vector<std::uint8_t> dib = Scan({{"mode", "Color"}, {"depth", "8"}, {"test-picture", "Solid black"}});
    ASSERT_FALSE(dib.empty());
    EXPECT_EQ(scanner.state, 7);
    const Picture picture = PictureOfDib(dib);
    EXPECT_EQ(picture.bits, 24);
    // Without this check an empty picture would pass the loop below without a single byte looked
    // at.
    ASSERT_GT(picture.width * picture.height, 0);
    for (std::uint8_t byte : picture.rows) ASSERT_EQ(byte, 0);
    EXPECT_EQ(scanner.DisableAndCloseSource(), 0);
    EXPECT_EQ(scanner.state, 3);
}

TEST_F(SaneTestBackend, PicturesHoldExactlyThePixelsScanimageWrites)
{
    if (std::system("command -v scanimage >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs scanimage (Debian package sane-utils)";
    // Colour, grey and line art cover the 24, 8 and 1 bit paths of both picture readers.
    const std::vector<std::vector<std::pair<std::string, std::string>>> cases{
        {{"mode", "Color"}, {"depth", "8"}, {"test-picture", "Color pattern"}, {"resolution", "50"}},
        {{"mode", "Color"}, {"depth", "8"}, {"test-picture", "Grid"}, {"resolution", "50"}},
        {{"mode", "Gray"}, {"depth", "8"}, {"test-picture", "Color pattern"}, {"resolution", "50"}},
        {{"mode", "Gray"}, {"depth", "8"}, {"test-picture", "Grid"}, {"resolution", "50"}},
        {{"mode", "Gray"}, {"depth", "1"}, {"test-picture", "Grid"}, {"resolution", "50"}},
    };
    for (const auto& options : cases) {
        std::ostringstream name;
        for (const auto& [option, value] : options) name << option << "=" << value << " ";
        SCOPED_TRACE(name.str());
        const std::vector<std::uint8_t> dib = Scan(options);
        ASSERT_FALSE(dib.empty());
        const Picture ours = PictureOfDib(dib);
        const Picture theirs = PictureOfPnm(ScanImage(options));
        EXPECT_EQ(ours.width, theirs.width);
        EXPECT_EQ(ours.height, theirs.height);
        EXPECT_EQ(ours.bits, theirs.bits);
        EXPECT_TRUE(ours.rows == theirs.rows);
        // Scan acquires again for the next case, so the source has to be back in state 3 first.
        EXPECT_EQ(scanner.DisableAndCloseSource(), 0);
    }
}

TEST_F(SaneTestBackend, AReadThatFailsSendsNoImageAndDisablesTheSource)
{
    received.clear();
    ASSERT_EQ(scanner.Acquire(), 0);
    // Makes the test backend answer its reads with an I/O error, so the scan starts and then
    // fails.
    ASSERT_EQ(scanner.SetOption("read-return-value", "SANE_STATUS_IO_ERROR"), 0);
    EXPECT_EQ(scanner.TransferReady(), 5);
    // The receiver is still called once, with no image, so a caller waiting for a result learns of
    // the failure. The source is left open but disabled, in state 4, where a good scan leaves 7.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received.front().empty());
    EXPECT_EQ(scanner.state, 4);
    EXPECT_EQ(scanner.DisableAndCloseSource(), 0);
    EXPECT_EQ(scanner.state, 3);
}

}  // namespace
