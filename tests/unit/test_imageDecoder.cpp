// Picture loading: the decoder choice, our PCX decoder, the library paths and the error boxes.
#include "DisplaySupport.h"
#include "display/imageDecoder.h"
#include "display/pcxLoader.h"

#include <cstring>
#include <vector>

using namespace disp;

namespace {

// The kind is picked from the name alone: no case has a file behind it, so nothing may be opened
// here. Names such as "box" and "x.ini" pin down that a match on one character near the end is
// enough, even without a picture's extension.
TEST(DecoderChoice, ByTheLastCharactersOfTheName)
{
    struct { const char* name; ImageDecoderKind kind; } cases[] = {
        { "data\\general\\curseur.PNG", DECODER_PNG },   // second to last "N"
        { "a/b/pic.png", DECODER_PNG },
        { "data\\fades\\transp.bmp", DECODER_OTHER },
        { "menu.pcx", DECODER_PCX },
        { "MENU.PCX", DECODER_PCX },
        { "end.jpg", DECODER_JPG },
        { "END.JPG", DECODER_JPG },
        { "photo.jpeg", DECODER_OTHER },   // only single characters are looked at
        { "anim.gif", DECODER_OTHER },
        { "box", DECODER_PCX },            // ends in x
        { "x.ini", DECODER_PNG },          // n second to last
        { "", DECODER_OTHER },
        { "jp", DECODER_OTHER },
    };
    // The empty name and "jp" have fewer than three characters, so the choice must cope with a
    // name too short for the positions it looks at.
    for (const auto& c : cases) EXPECT_EQ(ImageDecoder_Choose(c.name), c.kind) << c.name;
}

// An 8-bit PCX file: header with the given extents, the encoded stream, and as the last 768
// bytes a palette in which index i is (i, 255 - i, 7).
std::string Pcx(int xmin, int ymin, int xmax, int ymax, const std::vector<unsigned char>& stream,
                int manufacturer = 10, int version = 5, bool palette = true)
{
    // The 128 header bytes start as zeros, and only the first twelve are ever filled in. The plane
    // count and bytes per line of a normal PCX header stay 0, so the good files here load only as
    // long as the decoder does not insist on those fields.
    std::string f(128, '\0');
    f[0] = (char)manufacturer;
    f[1] = (char)version;
    f[2] = 1;
    f[3] = 8;
    const int v[4] = { xmin, ymin, xmax, ymax };
    // The extents go in as 16-bit little-endian values at offsets 4, 6, 8 and 10. An extent of
    // 4096 becomes the bytes 0x00, 0x10.
    for (int i = 0; i < 4; i++) {
        f[4 + 2 * i] = (char)(v[i] & 0xFF);
        f[5 + 2 * i] = (char)((v[i] >> 8) & 0xFF);
    }
    f.append(stream.begin(), stream.end());
    // No 0x0C marker is put in front of the palette, though PCX files normally have one, so a
    // decoder that demanded it would fail the good files too.
    if (palette)
        for (int i = 0; i < 256; i++) {
            f += (char)i;
            f += (char)(255 - i);
            f += (char)7;
        }
    return f;
}

class Pictures : public Display {
protected:
    std::string Write(const std::string& name, const std::string& bytes)
    {
        dir.write(name, bytes);
        return dir.file(name);
    }
};

TEST_F(Pictures, PcxRunsDecode)
{
    // One line of 8 pixels: a run of five 7s, an empty run (its value byte is eaten), a literal
    // 0x3F, then two literals.
    std::string path = Write("runs.pcx", Pcx(0, 0, 7, 0, { 0xC5, 0x07, 0xC0, 0x99, 0x3F, 0x01, 0x02 }));
    // The stream adds up to exactly one line: 0xC5 is a run of 5, 0xC0 a run of 0, then 0x3F, 0x01
    // and 0x02 stand for themselves, which makes 5 + 0 + 3 = 8 pixels. Were the value after 0xC0
    // not skipped, 0x99 would turn up as a ninth pixel.
    PCXLoad pcx;
    ASSERT_TRUE(pcx.Load8BitPCX(path.c_str()));
    ASSERT_EQ(pcx.Width, 8);
    ASSERT_EQ(pcx.Height, 1);
    const unsigned char want[8] = { 7, 7, 7, 7, 7, 0x3F, 1, 2 };
    EXPECT_EQ(std::memcmp(pcx.pcxImage, want, 8), 0);
    sPcxRGB c;
    // The image holds palette indices, and the colour is looked up from them: pixel 5 is index
    // 0x3F, which the test palette maps to (63, 192, 7).
    pcx.GetPixelColor(5, 0, &c);
    EXPECT_EQ(c.r, 0x3F);
    EXPECT_EQ(c.g, 255 - 0x3F);
    EXPECT_EQ(c.b, 7);
    pcx.Free();
    EXPECT_EQ(pcx.pcxImage, nullptr);

    // Through the loader: palette colours in the display's format.
    sVxSurface* s = LoadPictureFromFileOLE(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Pixel(s, 0, 0), Vex_MapColor(7, 248, 7));
    EXPECT_EQ(Pixel(s, 7, 0), Vex_MapColor(2, 253, 7));
    EXPECT_EQ(std::string(s->FileName), path);
    FreeSurface(s);
}

TEST_F(Pictures, PcxSizeComesFromTheHeader)
{
    // 100 runs of 50 make 5000 pixels, just what 100 x 50 needs. Two runs fill a row, so the last
    // row is made of runs 98 and 99, and its last pixel has index 99, colour (99, 156, 7).
    std::vector<unsigned char> stream;
    for (int i = 0; i < 100; i++) {   // 100 runs of 50
        stream.push_back(0xC0 | 50);
        stream.push_back((unsigned char)i);
    }
    std::string path = Write("dims.pcx", Pcx(0, 0, 99, 49, stream));
    sVxSurface* s = LoadPictureFromFileOLE(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 100);
    EXPECT_EQ(s->height, 50);
    EXPECT_EQ(Pixel(s, 99, 49), Vex_MapColor(99, 156, 7));
    FreeSurface(s);
    // A minimum other than 0 counts from there.
    path = Write("offset.pcx", Pcx(10, 20, 11, 20, { 5, 6 }));
    s = LoadPictureFromFileOLE(path.c_str());
    ASSERT_NE(s, nullptr);
    // Both extents are inclusive, so the width is 11 - 10 + 1 = 2 and the height 20 - 20 + 1 = 1.
    EXPECT_EQ(s->width, 2);
    EXPECT_EQ(s->height, 1);
    FreeSurface(s);
}

TEST_F(Pictures, BadPcxFilesGiveNoSurfaceAndNoMessage)
{
    // One run of four fills the 4 x 1 picture exactly. The cases that use it with those extents
    // can therefore fail only through the one thing they change. The extents are inclusive, so a
    // maximum of 4096 means 4097 pixels, and 65535 on both axes means 65536 x 65536, a product
    // that wraps to 0 in 32 bits.
    std::vector<unsigned char> fourPixels = { 0xC4, 0x09 };
    struct { const char* what; std::string bytes; } cases[] = {
        { "version 3", Pcx(0, 0, 3, 0, fourPixels, 10, 3) },
        { "manufacturer 9", Pcx(0, 0, 3, 0, fourPixels, 9, 5) },
        { "stream shorter than the picture", Pcx(0, 0, 3, 0, { 0xC2, 0x09 }) },
        { "run past the end of the picture", Pcx(0, 0, 3, 0, { 0xC6, 0x09 }) },
        { "run without its value", Pcx(0, 0, 3, 0, { 1, 2, 3, 0xC1 }) },
        { "no palette", Pcx(0, 0, 3, 0, fourPixels, 10, 5, false) },
        { "width beyond 4096", Pcx(0, 0, 4096, 0, fourPixels) },
        { "height beyond 4096", Pcx(0, 0, 0, 4096, fourPixels) },
        { "both at the 16-bit limit", Pcx(0, 0, 65535, 65535, fourPixels) },
        { "maximum below minimum", Pcx(5, 0, 4, 0, fourPixels) },
        { "header cut short", std::string("\x0a\x05\x01\x08", 4) },
        { "empty file", std::string() },
    };
    // Each case goes through the decoder directly and through the loader. A failed load must also
    // leave pcxImage null, so no half-filled picture stays behind.
    for (const auto& c : cases) {
        std::string path = Write("bad.pcx", c.bytes);
        PCXLoad pcx;
        EXPECT_FALSE(pcx.Load8BitPCX(path.c_str())) << c.what;
        EXPECT_EQ(pcx.pcxImage, nullptr) << c.what;
        EXPECT_EQ(LoadPictureFromFileOLE(path.c_str()), nullptr) << c.what;
    }
    EXPECT_EQ(LoadPictureFromFileOLE(dir.file("absent.pcx").c_str()), nullptr);
    EXPECT_EQ(Headless_MessageLog(), "");
    // 4096 itself is allowed.
    std::vector<unsigned char> wide;
    // A run count has six bits, so 63 is the longest run. 4096 / 63 gives 65 full runs, 4095
    // pixels, and the last turn of the loop adds a run of 1.
    for (int i = 0; i < 4096 / 63 + 1; i++) {
        int n = i < 4096 / 63 ? 63 : 4096 % 63;
        wide.push_back((unsigned char)(0xC0 | n));
        wide.push_back(3);
    }
    sVxSurface* s = LoadPictureFromFileOLE(Write("wide.pcx", Pcx(0, 0, 4095, 0, wide)).c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 4096);
    FreeSurface(s);
}

TEST_F(Pictures, PngAndJpegFailuresNameTheFile)
{
    // A PNG header claiming 5000 x 10: refused before anything is decoded.
    std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x13\x88\0\0\0\x0a\x08\x02\0\0\0", 29);
    struct { const char* name; std::string bytes; } cases[] = {
        { "garbage.png", "this is not a picture" },
        { "empty.png", "" },
        { "huge.png", huge },
        { "garbage.jpg", "\xff\xd8\xff\xe0 not really" },
        { "empty.JPG", "" },
    };
    // The log is not reset between the cases, so the expected text grows with them. The single
    // comparison at the end then checks the order of the messages and that each failure gives
    // exactly one box.
    std::string want;
    for (const auto& c : cases) {
        EXPECT_EQ(LoadPictureFromFileOLE(Write(c.name, c.bytes).c_str()), nullptr) << c.name;
        want += "Vexaris Error|File damaged:   " + dir.file(c.name) + "\n";
    }
    // A file that is not there must be told apart from one that is there but empty, which counts
    // as damaged above.
    for (const char* name : { "absent.png", "absent.jpg" }) {
        EXPECT_EQ(LoadPictureFromFileOLE(dir.file(name).c_str()), nullptr);
        want += "Vexaris Error|File missing:   " + dir.file(name) + "\n";
    }
    EXPECT_EQ(Headless_MessageLog(), want);
}

TEST_F(Pictures, PngRoundTripAtBothDepths)
{
    for (long depth : { 32L, 16L }) {
        // The picture is saved and loaded again at the same depth, and the file is overwritten on
        // the second pass. The sampled pixels must come back exactly equal, at 16 bits as well.
        Init(depth);
        sVxSurface* art = Pattern(32, 48);
        std::string path = dir.file("pattern.png");
        ASSERT_TRUE(ImageDecoder_SavePNG(art, path.c_str()));
        sVxSurface* s = CreateSurfaceFromFile(path.c_str());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->width, 32);
        EXPECT_EQ(s->height, 48);
        EXPECT_EQ(s->left, 0);
        EXPECT_EQ(s->transpX, -1);
        for (int y = 0; y < 48; y += 7)
            for (int x = 0; x < 32; x += 5) ASSERT_EQ(Pixel(s, x, y), PatternValue(x, y)) << depth;
        FreeSurface(art);
        FreeSurface(s);
    }
}

// A 24-bit BMP, bottom-up rows padded to 4 bytes.
std::string Bmp(int w, int h, unsigned char r, unsigned char g, unsigned char b)
{
    // Rows are rounded up to a multiple of 4 bytes: 3 pixels take 9 bytes and become 12, 2 pixels
    // take 6 and become 8.
    int rowBytes = (w * 3 + 3) & ~3;
    int size = 54 + rowBytes * h;
    std::string f(54, '\0');
    auto put32 = [&](int at, int v) { for (int i = 0; i < 4; i++) f[at + i] = (char)((v >> (8 * i)) & 0xFF); };
    f[0] = 'B';
    f[1] = 'M';
    // These are the standard BMP fields: file size, start of the pixels at 54 (14 bytes of file
    // header plus 40 of info header), info header size, width and height. A positive height means
    // the bottom row is stored first.
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, h);
    f[26] = 1;
    f[28] = 24;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            // the top row (stored last) is white, the rest the colour
            bool top = y == h - 1;
            // BMP stores each pixel as blue, green, red.
            f += (char)(top ? 255 : b);
            f += (char)(top ? 255 : g);
            f += (char)(top ? 255 : r);
        }
        f.append((size_t)(rowBytes - w * 3), '\0');
    }
    return f;
}

TEST_F(Pictures, BmpThroughTheOtherPath)
{
    std::string path = Write("blue.bmp", Bmp(3, 2, 0, 0, 255));
    sVxSurface* s = CreateSurfaceFromFile(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 3);
    EXPECT_EQ(s->height, 2);
    // White at the top shows that the rows were turned the right way up. The blue pixel at (2, 1)
    // would come out red if the channels were swapped.
    EXPECT_EQ(Pixel(s, 0, 0), Vex_MapColor(255, 255, 255));
    EXPECT_EQ(Pixel(s, 2, 1), Vex_MapColor(0, 0, 255));
    FreeSurface(s);
    EXPECT_EQ(Headless_MessageLog(), "");
}

TEST_F(Pictures, OtherPathReportsWithThePath)
{
    std::string bmp = Bmp(2, 2, 1, 2, 3);
    std::string wide = bmp;
    wide[18] = (char)0x88;   // 5000 pixels wide
    wide[19] = 0x13;
    // A null bytes pointer means that no file is written. The size is kept separately because the
    // data may hold zero bytes, and the pointers into bmp and wide need those strings to stay
    // alive and unchanged while the table is used.
    struct { const char* name; const char* bytes; size_t size; const char* text; } cases[] = {
        { "absent.bmp", nullptr, 0, "File missing:" },
        { "empty.bmp", "", 0, "File damaged:" },
        { "garbage.bmp", "BMxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", 36, "File damaged:" },
        { "cut.bmp", bmp.data(), 40, "File damaged:" },
        { "wide.bmp", wide.data(), wide.size(), "File damaged:" },
        { "noise.gif", "GIF89a\x01", 7, "File damaged:" },
    };
    for (const auto& c : cases) {
        // The log is emptied for each case, so the comparison below proves one message and nothing
        // left over from the case before.
        Headless_Reset();
        std::string path = dir.file(c.name);
        if (c.bytes) Write(c.name, std::string(c.bytes, c.size));
        EXPECT_EQ(CreateSurfaceFromFile(path.c_str()), nullptr) << c.name;
        EXPECT_EQ(Headless_MessageLog(), "Vexaris Error|" + std::string(c.text) + "   " + path + "\n");
    }
}

TEST_F(Pictures, LanguagePicturesComeFromTheLanguageFolder)
{
    sVxSurface* art = Solid(5, 4, 9, 9, 9);
    dir.write("data/general/ENGLISH/menu/x", "");   // makes the folders
    std::string path = dir.file("data/general/ENGLISH/menu/playon.png");
    ASSERT_TRUE(ImageDecoder_SavePNG(art, path.c_str()));
    FreeSurface(art);
    // The name is given with a backslash and relative to the language's folder, while FileName
    // must end up as the full path with forward slashes.
    sVxSurface* s = LoadPictureFromFileLanguage("menu\\playon.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(std::string(s->FileName), path);
    EXPECT_EQ(s->width, 5);
    FreeSurface(s);
    EXPECT_EQ(LoadPictureFromFileLanguage("menu\\absent.png"), nullptr);
}

TEST_F(Pictures, SharedPicturesComeFromTheLanguageFolderWhenItHasThem)
{
    dir.write("data/go/x", "");
    dir.write("data/general/FRANCAIS/go/x", "");
    for (auto [rel, w] : {std::pair<const char*, long>{"data/go/gameover.png", 3},
                          {"data/general/FRANCAIS/go/gameover.png", 7}, {"data/go/go1.png", 2}}) {
        // The widths 3, 7 and 2 are different on purpose: the width of the loaded surface tells
        // which of the three files was opened.
        sVxSurface* art = Solid(w, 2, 9, 9, 9);
        ASSERT_TRUE(ImageDecoder_SavePNG(art, dir.file(rel).c_str()));
        FreeSurface(art);
    }
    const struct { const char* language; const char* name; long width; } cases[] = {
        {"FRANCAIS", "go\\gameover.png", 7},   // the language's own copy
        {"ENGLISH", "go\\gameover.png", 3},    // none: the shared one
        {"FRANCAIS", "go\\go1.png", 2},        // this language lacks that one: the shared one
    };
    for (const auto& c : cases) {
        Headless_Reset();
        std::snprintf(gLanguage, sizeof gLanguage, "%s", c.language);
        char shared[64];
        std::snprintf(shared, sizeof shared, "data\\%s", c.name);
        // The second argument is the fallback, a full data path. For "go\\gameover.png" it is
        // "data\\go\\gameover.png".
        sVxSurface* s = LoadPictureFromFileLanguage(c.name, shared);
        ASSERT_NE(s, nullptr) << c.language << " " << c.name;
        EXPECT_EQ(s->width, c.width) << c.language << " " << c.name;
        // A language without its own copy is no error.
        EXPECT_EQ(Headless_MessageLog(), "");
        FreeSurface(s);
    }
    // Neither exists: no picture, as for any missing PNG.
    EXPECT_EQ(LoadPictureFromFileLanguage("go\\go2.png", "data\\go\\go2.png"), nullptr);
    // gLanguage is a global that outlives this test, so it is put back; the language folder test
    // above expects ENGLISH without setting it.
    std::snprintf(gLanguage, sizeof gLanguage, "%s", "ENGLISH");
}

TEST_F(Pictures, TransparentColourComesFromTheReferencePicture)
{
    dir.write("data/fades/transp.bmp", Bmp(2, 2, 0, 0, 255));
    // The top-left pixel (the top row, white here) is the reference.
    InitSurfaces();
    ASSERT_NE(SurfaceBlue, nullptr);
    // The other row of the picture is blue, so taking the reference from the wrong row would show
    // here.
    EXPECT_EQ(gTransparentColor, Vex_MapColor(255, 255, 255));
    ReleaseSurfaces();
    EXPECT_EQ(SurfaceBlue, nullptr);
    // Without the picture the colour keeps its value and start-up goes on after the message.
    std::remove(dir.file("data/fades/transp.bmp").c_str());
    // The first half left white in the colour. Setting it to 0 makes it visible whether the failed
    // load below writes to it.
    gTransparentColor = 0;
    InitSurfaces();
    EXPECT_EQ(SurfaceBlue, nullptr);
    EXPECT_EQ(gTransparentColor, 0ul);
    EXPECT_NE(Headless_MessageLog().find("File missing:"), std::string::npos);
}

} // namespace

// At 16 bits a picture is dithered as it is converted: a slow gradient shows no bands of equal
// rows, keeps its mean colour, and neither the key nor a colour next to it changes meaning.
TEST_F(Pictures, SixteenBitPicturesAreDitheredWithoutTouchingTheKey)
{
    const int w = 32, h = 64;
    sVxSurface* art = CreateDDrawSurface(w, h);   // 32 bits: every colour as drawn
    ASSERT_NE(art, nullptr);
    // Each row has one colour: green rises by 1 every two rows, blue by 1 every row. Cut down to 6
    // and 5 bits without dithering, green would change every 8 rows and blue every 8 rows at
    // another place, giving bands of 5 and 3 equal rows: rows 6 to 10 would be alike, then 11 to
    // 13.
    for (int y = 0; y < h; y++)
        Vex_FillSurfaceRect(art, 0, (short)y, (short)w, (short)(y + 1), 201, (uint8_t)(101 + y / 2),
                            (uint8_t)(61 + y));
    Vex_FillSurfaceRect(art, 0, 0, 4, 4, 0, 0, 255);     // the key
    // At 5 bits blue 246 lies between steps 30 and 31. Step 31 with no red or green is the key
    // itself, so a dither that rounded up would make these pixels transparent.
    Vex_FillSurfaceRect(art, 4, 0, 8, 4, 0, 0, 246);     // just off it: dithering could reach it
    std::string path = dir.file("gradient.png");
    ASSERT_TRUE(ImageDecoder_SavePNG(art, path.c_str()));
    FreeSurface(art);

    // The drawing and saving are done at 32 bits, so the loss of colour bits happens only in the
    // load that follows.
    Init(16);
    sVxSurface* s = CreateSurfaceFromFile(path.c_str());
    ASSERT_NE(s, nullptr);
    int run = 1, longest = 1;
    double green = 0;
    // Rows 0 to 3 hold the two blue blocks and would spoil both measurements, so the gradient is
    // measured from row 4. That row has no gradient row before it to compare with, hence same
    // starts out false there.
    for (int y = 4; y < h; y++) {
        bool same = y > 4;
        for (int x = 0; x < w && same; x++) same = Pixel(s, x, y) == Pixel(s, x, y - 1);
        run = same ? run + 1 : 1;
        longest = std::max(longest, run);
        // In the 5-6-5 layout green is the six bits from bit 5 up.
        for (int x = 0; x < w; x++) green += (double)((Pixel(s, x, y) >> 5) & 63);
    }
    EXPECT_LT(longest, 3) << "equal rows band the gradient";
    double want = 0;
    // Dividing by 4.0 brings the drawn 8-bit green to the 6-bit scale and keeps the fraction.
    // Simply dropping the low bits would lose 0.375 of a mean of about 29.4, some 1.3 percent,
    // which is outside the 1 percent allowed.
    for (int y = 4; y < h; y++) want += w * (101 + y / 2) / 4.0;
    EXPECT_NEAR(green / want, 1.0, 0.01) << "the dither shifts the colour";
    // The comparison works both ways: the four key columns must be exactly 0x001F, and none of the
    // four columns beside them may be.
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 8; x++)
            EXPECT_EQ(Pixel(s, x, y) == 0x001F, x < 4) << x << "," << y;
    FreeSurface(s);
}
