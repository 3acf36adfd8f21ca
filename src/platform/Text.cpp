// Small text on SDL2_ttf with the font fontconfig picks for "Arial", 12 pixels. Needs no
// display, so it works on the headless back end as well.
#include "platform/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include "platform/Platform.h"
#ifdef _WIN32
#include "platform/WinSystem.h"
#else
#include <fontconfig/fontconfig.h>
#endif
#include <string>
#include <vector>
#include <cstring>

static TTF_Font* sFont = nullptr;
static bool sTried = false;
static bool sTtfStarted = false;

// The last rendering, kept for the caller and reused while the same text is asked again.
static std::string sLastText;
static int sLastBox = -1;
static std::vector<uint8_t> sCoverage;
static int sCovW = 0, sCovH = 0;

static std::string MatchArial()
{
#ifdef _WIN32
    // Arial itself when Windows has it, else the metric-compatible font shipped with the data.
    char folder[1024], path[1024];
    if (!Paths_ExecutableFolder(folder, sizeof folder)) folder[0] = 0;
    return Win_SmallTextFont(folder, path, sizeof path) ? std::string(path) : std::string();
#else
    // A configuration of our own, released at once: the shared one is never torn down, and the
    // dialog toolkit may be using it.
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return file;
    FcPattern* pat = FcNameParse((const FcChar8*)"Arial");
    if (pat) {
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult res;
        FcPattern* match = FcFontMatch(config, pat, &res);
        if (match) {
            FcChar8* path = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) file = (const char*)path;
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(config);
    return file;
#endif
}

static TTF_Font* Font()
{
    if (sFont || sTried) return sFont;
    sTried = true;
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) return nullptr;
        sTtfStarted = true;
    }
    std::string file = MatchArial();
    if (file.empty()) return nullptr;
    // 12 points at SDL_ttf's 72 dpi: a 12-pixel em, as the game's 12-pixel font.
#ifdef _WIN32
    sFont = TTF_OpenFont(file.c_str(), 12);
#else
    // Opened as the game opens every file: a FIFO or a device under the name never blocks.
    FILE* f = File_OpenRegular(file.c_str());
    SDL_RWops* rw = f ? SDL_RWFromFP(f, SDL_TRUE) : nullptr;
    if (f && !rw) std::fclose(f);
    sFont = rw ? TTF_OpenFontRW(rw, 1, 12) : nullptr;
#endif
    if (sFont) TTF_SetFontHinting(sFont, TTF_HINTING_NORMAL);
    return sFont;
}

// The game's texts are Windows-1252 unless they already are UTF-8.
static bool IsUtf8(const unsigned char* s)
{
    while (*s) {
        if (*s < 0x80) { s++; continue; }
        int n = (*s & 0xE0) == 0xC0 ? 1 : (*s & 0xF0) == 0xE0 ? 2 : (*s & 0xF8) == 0xF0 ? 3 : -1;
        if (n < 0) return false;
        for (int i = 1; i <= n; i++)
            if ((s[i] & 0xC0) != 0x80) return false;
        s += n + 1;
    }
    return true;
}

static std::string ToUtf8(const char* text)
{
    if (IsUtf8((const unsigned char*)text)) return text;
    static const uint16_t k1252[32] = {
        0x20AC, 0x003F, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x003F, 0x017D, 0x003F, 0x003F, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x003F, 0x017E, 0x0178,
    };
    std::string out;
    for (const unsigned char* p = (const unsigned char*)text; *p; p++) {
        unsigned cp = *p;
        if (cp >= 0x80 && cp < 0xA0) cp = k1252[cp - 0x80];
        if (cp < 0x80) {
            out += (char)cp;
        } else if (cp < 0x800) {
            out += (char)(0xC0 | (cp >> 6));
            out += (char)(0x80 | (cp & 0x3F));
        } else {
            out += (char)(0xE0 | (cp >> 12));
            out += (char)(0x80 | ((cp >> 6) & 0x3F));
            out += (char)(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

static int LineWidth(TTF_Font* font, const std::string& s)
{
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Word wrap as the system's text box does it: break at blanks, at line ends, and never inside
// a word (a word wider than the box stands on its own line).
static std::vector<std::string> Wrap(TTF_Font* font, const std::string& text, int boxWidth)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string para = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        std::string line;
        size_t i = 0;
        while (i < para.size()) {
            size_t sp = para.find(' ', i);
            std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
            std::string tryLine = line.empty() ? word : line + " " + word;
            if (!line.empty() && LineWidth(font, tryLine) > boxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = tryLine;
            }
            if (sp == std::string::npos) break;
            i = sp + 1;
        }
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

bool Text_Measure(const char* message, int boxWidth, int* w, int* h)
{
    if (w) *w = 0;
    if (h) *h = 0;
    TTF_Font* font = Font();
    if (!font || !message) return false;
    std::vector<std::string> lines = Wrap(font, ToUtf8(message), boxWidth);
    int maxW = 0;
    for (const std::string& l : lines) {
        int lw = LineWidth(font, l);
        if (lw > maxW) maxW = lw;
    }
    if (w) *w = maxW;
    if (h) *h = message[0] ? (int)lines.size() * TTF_FontHeight(font) : 0;
    return true;
}

bool Text_Render(const char* message, int boxWidth, TextBitmap* out)
{
    if (!out) return false;
    out->width = out->height = 0;
    out->coverage = nullptr;
    TTF_Font* font = Font();
    if (!font || !message) return false;
    if (sLastBox == boxWidth && sLastText == message) {
        out->width = sCovW;
        out->height = sCovH;
        out->coverage = sCoverage.data();
        return true;
    }
    int w = 0, h = 0;
    Text_Measure(message, boxWidth, &w, &h);
    std::vector<std::string> lines = Wrap(font, ToUtf8(message), boxWidth);
    const int lineH = TTF_FontHeight(font);
    sCoverage.assign((size_t)(w > 0 ? w : 0) * (size_t)(h > 0 ? h : 0), 0);
    sCovW = w;
    sCovH = h;
    SDL_Color white = { 255, 255, 255, 255 };
    for (size_t li = 0; li < lines.size() && w > 0; li++) {
        if (lines[li].empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, lines[li].c_str(), white);
        if (!s) continue;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!argb) continue;
        for (int y = 0; y < argb->h && y < lineH; y++) {
            int dy = (int)li * lineH + y;
            if (dy >= h) break;
            const Uint32* row = (const Uint32*)((const Uint8*)argb->pixels + (size_t)y * argb->pitch);
            for (int x = 0; x < argb->w && x < w; x++) sCoverage[(size_t)dy * w + x] = (uint8_t)(row[x] >> 24);
        }
        SDL_FreeSurface(argb);
    }
    sLastText = message;
    sLastBox = boxWidth;
    out->width = sCovW;
    out->height = sCovH;
    out->coverage = sCoverage.data();
    return true;
}

void Text_Shutdown()
{
    if (sFont) TTF_CloseFont(sFont);
    sFont = nullptr;
    sTried = false;
    sLastText.clear();
    sLastBox = -1;
    if (sTtfStarted) TTF_Quit();
    sTtfStarted = false;
}
