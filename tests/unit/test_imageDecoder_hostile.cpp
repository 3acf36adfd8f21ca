// Hostile picture files: every decoder refuses a picture beyond 4096 x 4096 from its header,
// formats whose decoders would trust any header are refused, and folders, dangling links and
// unreadable files under a picture's name give the documented message (PCX: a silent null).
#include "display/imageDecoder.h"
#include "display/pcxLoader.h"
#include "platform/Headless.h"

#include "DisplaySupport.h"

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using disp::Display;

std::string Be16(int v) { return std::string{ (char)((v >> 8) & 0xFF), (char)(v & 0xFF) }; }

// A baseline JPEG's start: SOI, an APP0 segment, then the frame header with the given size.
std::string JpegHead(int w, int h)
{
    std::string j = "\xFF\xD8";
    j += "\xFF\xE0" + Be16(16) + std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);
    j += "\xFF\xC0" + Be16(11) + "\x08" + Be16(h) + Be16(w) + std::string("\x01\x01\x11\x00", 4);
    j += "\xFF\xD9";
    return j;
}

std::string PngHead(uint32_t w, uint32_t h)
{
    std::string p("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : { w, h })
        for (int s = 24; s >= 0; s -= 8) p += (char)((v >> s) & 0xFF);
    p += std::string("\x08\x02\0\0\0\0\0\0\0", 9);
    return p;
}

class Hostile : public Display {
protected:
    std::string Write(const std::string& name, const std::string& bytes)
    {
        dir.write(name, bytes);
        return dir.file(name);
    }
    // The picture does not load; the message log then holds exactly `message` (or nothing).
    void ExpectRefused(const std::string& path, const std::string& message)
    {
        Headless_Reset();
        EXPECT_EQ(CreateSurfaceFromFile(path.c_str()), nullptr) << path;
        std::string want = message.empty() ? "" : "Vexaris Error|" + message + "   " + path + "\n";
        EXPECT_EQ(Headless_MessageLog(), want) << path;
    }
};

TEST_F(Hostile, OversizedHeadersAreRefusedByEveryDecoder)
{
    std::string bmp = "BM" + std::string(12, '\0') + std::string("\x28\0\0\0", 4);
    auto bmpOf = [&](uint32_t w, int32_t h) {
        std::string b = bmp;
        for (uint32_t v : { w, (uint32_t)h })
            for (int s = 0; s < 32; s += 8) b += (char)((v >> s) & 0xFF);
        return b + std::string(40, '\0');
    };
    struct { const char* name; std::string bytes; const char* message; } cases[] = {
        { "wide.png", PngHead(4097, 1), "File damaged:" },
        { "tall.png", PngHead(1, 0x7FFFFFFF), "File damaged:" },
        { "huge.png", PngHead(0xFFFFFFFF, 0xFFFFFFFF), "File damaged:" },
        { "zero.png", PngHead(0, 10), "File damaged:" },
        { "wide.jpg", JpegHead(4097, 16), "File damaged:" },
        { "tall.jpg", JpegHead(16, 65535), "File damaged:" },
        { "zero_height.jpg", JpegHead(16, 0), "File damaged:" },
        { "wide_named.bmp", PngHead(5000, 5000), "File damaged:" },
        { "wide_jpeg.jpeg", JpegHead(60000, 60000), "File damaged:" },
        { "huge.bmp", bmpOf(100000, 100000), "File damaged:" },
        { "negative.bmp", bmpOf(10, -100000), "File damaged:" },
    };
    for (const auto& c : cases) ExpectRefused(Write(c.name, c.bytes), c.message);
}

TEST_F(Hostile, JpegSizeIsFoundPastOtherSegments)
{
    // A real picture (quantisation and APP segments before its frame header) loads.
    FILE* f = std::fopen(TAMZO_SOURCE_DIR "/tests/fuzz/corpus/picture/small.jpg", "rb");
    ASSERT_NE(f, nullptr);
    std::string jpg;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) jpg.append(buf, n);
    std::fclose(f);
    jpg.erase(0, 1);   // the fuzz seed's first byte picks the name's ending
    sVxSurface* s = CreateSurfaceFromFile(Write("real.jpg", jpg).c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 16);
    EXPECT_EQ(s->height, 8);
    FreeSurface(s);
    // A stream whose scan comes before any frame header has no size: refused as damaged.
    std::string noFrame = "\xFF\xD8\xFF\xDA" + Be16(8) + std::string(6, '\0') + "\xFF\xD9";
    ExpectRefused(Write("noframe.jpg", noFrame), "File damaged:");
    // A segment length running past the end.
    ExpectRefused(Write("cut.jpg", std::string("\xFF\xD8\xFF\xE0\xFF\xFF", 6)), "File damaged:");
}

TEST_F(Hostile, FormatsWithoutASizeCheckAreRefused)
{
    // GIF's and SVG's decoders allocate whatever their headers claim: the game has no such
    // pictures, so they are damaged files here.
    std::string gif = std::string("GIF89a", 6) + "\xFF\xFF\xFF\xFF" + std::string("\0\0\0", 3) +
                      "\x2C" + std::string("\0\0\0\0\xFF\xFF\xFF\xFF\0", 9) + "\x3B";
    ExpectRefused(Write("huge.gif", gif), "File damaged:");
    ExpectRefused(Write("tiny.gif", std::string("GIF89a\x01\0\x01\0\x80\0\0\0\0\0\xFF\xFF\xFF"
                                                "\x2C\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0\x3B", 35)),
                  "File damaged:");
    ExpectRefused(Write("big.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='90000' height='90000'/>"),
                  "File damaged:");
    ExpectRefused(Write("pic.tga", std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\xFF\xFF\xFF\xFF\x20\0", 18)),
                  "File damaged:");
}

TEST_F(Hostile, FoldersLinksAndUnreadableFiles)
{
    for (const char* name : { "folder.png", "folder.jpg", "folder.pcx", "folder.bmp" }) {
        mkdir(dir.file(name).c_str(), 0755);
        ExpectRefused(dir.file(name), std::string(name) == "folder.pcx" ? "" : "File damaged:");
    }
    ASSERT_EQ(symlink("nowhere.bmp", dir.file("dangling.bmp").c_str()), 0);
    ExpectRefused(dir.file("dangling.bmp"), "File missing:");
    ASSERT_EQ(symlink("loop.bmp", dir.file("loop.bmp").c_str()), 0);
    ExpectRefused(dir.file("loop.bmp"), "File missing:");
    // Without read permission (only effective when the tests do not run as root).
    std::string locked = Write("locked.bmp", "BM");
    chmod(locked.c_str(), 0);
    if (geteuid() != 0) ExpectRefused(locked, "File missing:");
    chmod(locked.c_str(), 0644);
    // A FIFO or a device under the name is refused at once, never read from (or waited on).
    for (const char* name : { "fifo.png", "fifo.jpg", "fifo.pcx", "fifo.bmp" }) {
        ASSERT_EQ(mkfifo(dir.file(name).c_str(), 0644), 0);
        ExpectRefused(dir.file(name), std::string(name) == "fifo.pcx" ? "" : "File damaged:");
    }
    ASSERT_EQ(symlink("/dev/zero", dir.file("zero.bmp").c_str()), 0);
    ExpectRefused(dir.file("zero.bmp"), "File damaged:");
}

// A grey progressive JPEG of w x h whose scans are all empty DC scans: a decoder still walks the
// whole picture for each of them.
std::string JpegScans(int scans, int w, int h)
{
    std::string j = "\xFF\xD8";
    j += "\xFF\xDB" + Be16(67) + std::string(1, '\0') + std::string(64, '\x01');
    j += "\xFF\xC2" + Be16(11) + "\x08" + Be16(h) + Be16(w) + std::string("\x01\x01\x11\x00", 4);
    j += "\xFF\xC4" + Be16(20) + std::string(1, '\0') + "\x01" + std::string(15, '\0') + std::string(1, '\0');
    for (int i = 0; i < scans; i++) j += "\xFF\xDA" + Be16(8) + std::string("\x01\x01\x00\x00\x00\x00", 6);
    return j + "\xFF\xD9";
}

TEST_F(Hostile, JpegScansThatCostFarMoreThanThePixelsAreRefused)
{
    // Ten scans, as real progressive files have, decode; thousands of empty ones over a picture
    // of the largest size (which froze the game for half a minute) are refused before decoding.
    sVxSurface* ok = CreateSurfaceFromFile(Write("ten.jpg", JpegScans(10, 64, 48)).c_str());
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->width, 64);
    FreeSurface(ok);
    ExpectRefused(Write("bomb.jpg", JpegScans(10000, 4096, 4096)), "File damaged:");
    ExpectRefused(Write("bomb_named.bmp", JpegScans(33, 4096, 4096)), "File damaged:");
    // Many components at full size cost as much as many scans.
    std::string wide = JpegScans(0, 4096, 4096);
    std::string sof = "\xFF\xC2" + Be16(8 + 3 * 4) + "\x08" + Be16(4096) + Be16(4096) + "\x04";
    for (int c = 1; c <= 4; c++) sof += std::string{ (char)c, '\x11', '\0' };
    std::string sos = "\xFF\xDA" + Be16(6 + 2 * 4) + "\x04";
    for (int c = 1; c <= 4; c++) sos += std::string{ (char)c, '\0' };
    sos += std::string("\x00\x00\x00", 3);
    std::string many = wide.substr(0, wide.find("\xFF\xC2")) + sof + wide.substr(wide.find("\xFF\xC4"));
    many.resize(many.size() - 2);
    for (int i = 0; i < 9; i++) many += sos;
    ExpectRefused(Write("wide.jpg", many + "\xFF\xD9"), "File damaged:");
}

}  // namespace
