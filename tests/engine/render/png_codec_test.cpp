// PNG decoding and encoding: round trips, expansion of grey, palette and 16-bit inputs,
// row order, and refusal of bad data.
#include "engine/render/png_codec.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "engine/core/log.h"

namespace {

using namespace engine;

// Encodes raw PNG-layout rows (top first) with libspng directly, for inputs the engine never
// writes.
std::vector<uint8_t> EncodeRaw(uint32_t w, uint32_t h, uint8_t colorType, uint8_t depth,
                               const std::vector<uint8_t>& rows,
                               const std::vector<spng_plte_entry>& palette = {}) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = w;
    ihdr.height = h;
    ihdr.bit_depth = depth;
    ihdr.color_type = colorType;
    spng_set_ihdr(ctx, &ihdr);
    if (!palette.empty()) {
        spng_plte plte{};
        plte.n_entries = static_cast<uint32_t>(palette.size());
        for (size_t i = 0; i < palette.size(); ++i) plte.entries[i] = palette[i];
        spng_set_plte(ctx, &plte);
    }
    EXPECT_EQ(spng_encode_image(ctx, rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE),
              0);
    size_t len = 0;
    int err = 0;
    auto* buf = static_cast<uint8_t*>(spng_get_png_buffer(ctx, &len, &err));
    std::vector<uint8_t> out(buf, buf + len);
    free(buf);
    spng_ctx_free(ctx);
    return out;
}

// The encoder takes 16-bit samples in host byte order.
std::vector<uint8_t> Samples16(std::initializer_list<uint16_t> samples) {
    std::vector<uint8_t> out(samples.size() * 2);
    std::memcpy(out.data(), std::data(samples), out.size());
    return out;
}

Image RandomImage(int w, int h, bool opaque) {
    std::mt19937 rng(11);
    Image img(w, h);
    for (Color32& p : img.pixels)
        p = Color32{uint8_t(rng()), uint8_t(rng()), uint8_t(rng()),
                    opaque ? uint8_t(255) : uint8_t(rng())};
    return img;
}

TEST(PngCodec, RoundTripKeepsEveryPixelAndRowOrder) {
    for (bool alpha : {true, false}) {
        const Image img = RandomImage(37, 23, !alpha);
        const std::vector<uint8_t> bytes = PngCodec::Encode(img, alpha);
        ASSERT_FALSE(bytes.empty());
        auto back = PngCodec::Decode(bytes, "roundtrip");
        ASSERT_TRUE(back);
        EXPECT_TRUE(*back == img);

        // The file's first row is the image's top row (the last one stored).
        spng_ctx* ctx = spng_ctx_new(0);
        spng_set_png_buffer(ctx, bytes.data(), bytes.size());
        std::vector<uint8_t> raw(37 * 23 * 4);
        ASSERT_EQ(spng_decode_image(ctx, raw.data(), raw.size(), SPNG_FMT_RGBA8, 0), 0);
        spng_ctx_free(ctx);
        EXPECT_EQ(std::memcmp(raw.data(), img.Row(22), 37 * 4), 0);
    }
}

TEST(PngCodec, RgbWithoutAlphaDropsTheChannel) {
    Image img(2, 1, Color32{10, 20, 30, 0});
    auto back = PngCodec::Decode(PngCodec::Encode(img, false));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->At(1, 0), (Color32{10, 20, 30, 255}));
}

TEST(PngCodec, ExpandsGreyPaletteAndSixteenBitInputs) {
    // 2 x 1 images; the top row is the only row.
    struct Case {
        const char* what;
        uint8_t type, depth;
        std::vector<uint8_t> rows;
        Color32 left, right;
    };
    const Case cases[] = {
        {"grey", SPNG_COLOR_TYPE_GRAYSCALE, 8, {0, 200}, {0, 0, 0, 255}, {200, 200, 200, 255}},
        {"grey alpha",
         SPNG_COLOR_TYPE_GRAYSCALE_ALPHA,
         8,
         {50, 0, 100, 255},
         {50, 50, 50, 0},
         {100, 100, 100, 255}},
        {"rgb 16",
         SPNG_COLOR_TYPE_TRUECOLOR,
         16,
         Samples16({0xFFFF, 0x8000, 0x0000, 0x1234, 0x5678, 0x9ABC}),
         {255, 128, 0, 255},
         {0x12, 0x56, 0x9A, 255}},
        {"palette", SPNG_COLOR_TYPE_INDEXED, 8, {1, 0}, {9, 8, 7, 255}, {1, 2, 3, 255}},
    };
    for (const Case& c : cases) {
        std::vector<spng_plte_entry> palette;
        if (c.type == SPNG_COLOR_TYPE_INDEXED) palette = {{1, 2, 3, 255}, {9, 8, 7, 255}};
        auto img = PngCodec::Decode(EncodeRaw(2, 1, c.type, c.depth, c.rows, palette), c.what);
        ASSERT_TRUE(img) << c.what;
        EXPECT_EQ(img->At(0, 0), c.left) << c.what;
        EXPECT_EQ(img->At(1, 0), c.right) << c.what;
    }
}

uint32_t Crc32(const uint8_t* data, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

// Rewrites the IHDR size of a valid file, with a correct checksum, so that only the size is wrong.
std::vector<uint8_t> WithSize(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
    auto put = [&](size_t at, uint32_t v) {
        png[at] = uint8_t(v >> 24), png[at + 1] = uint8_t(v >> 16), png[at + 2] = uint8_t(v >> 8),
        png[at + 3] = uint8_t(v);
    };
    put(16, w);
    put(20, h);
    put(29, Crc32(png.data() + 12, 17));
    return png;
}

// A PNG put together by hand: the image data in stored (uncompressed) deflate blocks, so that
// tests can write any layout (interlaced, truncated) the encoder never makes.
struct HandPng {
    // Built from a string: g++ 12 warns of an uninitialised read in the list form.
    std::vector<uint8_t> bytes = Signature();
    static std::vector<uint8_t> Signature() {
        const char sig[] = "\x89PNG\r\n\x1a\n";
        return std::vector<uint8_t>(sig, sig + 8);
    }

    void Chunk(const char* type, const std::vector<uint8_t>& data) {
        auto put32 = [&](uint32_t v) {
            for (int s = 24; s >= 0; s -= 8) bytes.push_back(uint8_t(v >> s));
        };
        put32(static_cast<uint32_t>(data.size()));
        const size_t start = bytes.size();
        bytes.insert(bytes.end(), type, type + 4);
        bytes.insert(bytes.end(), data.begin(), data.end());
        put32(Crc32(bytes.data() + start, bytes.size() - start));
    }
    void Header(uint32_t w, uint32_t h, uint8_t depth, uint8_t colorType, uint8_t interlace) {
        Chunk("IHDR",
              {uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w), uint8_t(h >> 24),
               uint8_t(h >> 16), uint8_t(h >> 8), uint8_t(h), depth, colorType, 0, 0, interlace});
    }
    // `raw`: the filtered scanlines; `complete` false leaves the stream unfinished.
    void Data(const std::vector<uint8_t>& raw, bool complete = true) {
        std::vector<uint8_t> z{0x78, 0x01};
        for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
            const size_t n = std::min<size_t>(65535, raw.size() - at);
            const bool last = complete && at + n >= raw.size();
            z.insert(z.end(), {uint8_t(last ? 1 : 0), uint8_t(n), uint8_t(n >> 8), uint8_t(~n),
                               uint8_t(~n >> 8)});
            z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
            if (raw.empty()) break;
        }
        if (complete) {
            uint32_t a = 1, b = 0;
            for (uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
            const uint32_t adler = (b << 16) | a;
            z.insert(z.end(), {uint8_t(adler >> 24), uint8_t(adler >> 16), uint8_t(adler >> 8),
                               uint8_t(adler)});
        }
        Chunk("IDAT", z);
    }
    std::vector<uint8_t> End() {
        Chunk("IEND", {});
        return bytes;
    }
};

TEST(PngCodec, DecodesInterlacedImages) {
    // Adam7 passes of a 5 x 5 RGBA image, each row with filter type 0.
    const Image img = RandomImage(5, 5, false);  // bottom row first
    struct Pass {
        int x0, y0, dx, dy;
    };
    const Pass passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::vector<uint8_t> raw;
    for (const Pass& p : passes) {
        for (int y = p.y0; y < 5; y += p.dy) {
            if (p.x0 >= 5) break;
            raw.push_back(0);
            for (int x = p.x0; x < 5; x += p.dx) {
                const Color32 c = img.At(x, 4 - y);  // PNG rows run from the top
                raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
            }
        }
    }
    HandPng png;
    png.Header(5, 5, 8, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 1);
    png.Data(raw);
    auto back = PngCodec::Decode(png.End(), "interlaced");
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == img);
}

// Peak resident memory above what was resident before `work`, in KiB; nothing where the
// system cannot reset the peak.
std::optional<long> PeakGrowthKiB(const std::function<void()>& work) {
    auto status = [](const char* field) {
        std::ifstream in("/proc/self/status");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
        return -1L;
    };
    {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
        reset.flush();
        if (!reset) return std::nullopt;
    }
    const long before = status("VmRSS:");
    work();
    const long peak = status("VmHWM:");
    if (before < 0 || peak < 0) return std::nullopt;
    return peak - before;
}

TEST(PngCodec, ADamagedFileThatClaimsAHugePictureCostsLittleMemory) {
    // 8192 x 8192 RGBA would be 256 MiB. The tiny file cannot hold it (refused from its size);
    // the larger one could, but its data ends after a few rows.
    HandPng tiny;
    tiny.Header(8192, 8192, 8, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 0);
    tiny.Data({0, 0, 0, 0, 0}, false);
    HandPng truncated;
    truncated.Header(8192, 8192, 8, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 0);
    truncated.Chunk("joYb",
                    std::vector<uint8_t>(300 * 1024, 7));  // a private chunk the decoder skips
    truncated.Data(std::vector<uint8_t>(3 * (1 + 8192 * 4), 0), false);
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {{"tiny", tiny.End()},
                                                                  {"truncated", truncated.End()}};
    for (const auto& [name, bytes] : cases) {
        LogCapture log;
        std::optional<Image> result;
        auto growth = PeakGrowthKiB([&] { result = PngCodec::Decode(bytes, name); });
        EXPECT_FALSE(result) << name;
        EXPECT_TRUE(log.Contains(std::string("PNG: corrupt or truncated data (") + name + ")"))
            << name;
        if (!growth) GTEST_SKIP() << "the peak resident size cannot be reset here";
        EXPECT_LT(*growth, 32 * 1024) << name << " (KiB)";
    }
}

TEST(PngCodec, RefusesBadDataWithAClearError) {
    const std::vector<uint8_t> good = PngCodec::Encode(RandomImage(16, 16, false));
    std::vector<uint8_t> flipped = good;
    flipped[flipped.size() / 2] ^= 0x5A;  // inside the image data: checksums no longer match
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    const Case cases[] = {
        {"empty", {}, "PNG: corrupt or truncated data (empty)"},
        {"garbage", std::vector<uint8_t>(100, 0x42), "PNG: corrupt or truncated data (garbage)"},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2),
         "PNG: corrupt or truncated data (truncated)"},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 33),
         "PNG: corrupt or truncated data (header only)"},
        {"flipped", flipped, "PNG: corrupt or truncated data (flipped)"},
        {"wide", WithSize(good, 8193, 16), "PNG: image too large (8193 x 16, limit 8192) (wide)"},
        {"tall", WithSize(good, 16, 100000),
         "PNG: image too large (16 x 100000, limit 8192) (tall)"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(PngCodec::Decode(c.bytes, c.name)) << c.name;
        EXPECT_TRUE(log.Contains(c.error)) << c.name;
        // A caller that takes the reason gets the same words, and nothing goes to the log.
        LogCapture quiet;
        std::string whyNot;
        EXPECT_FALSE(PngCodec::Decode(c.bytes, c.name, &whyNot)) << c.name;
        EXPECT_EQ("PNG: " + whyNot + " (" + c.name + ")", c.error);
        EXPECT_TRUE(quiet.Lines().empty()) << c.name;
    }
}

// Text chunks go in before the picture data and read back by keyword; the picture is the same.
TEST(PngCodec, TextChunksRoundTrip) {
    const Image image = RandomImage(9, 7, true);
    const std::vector<uint8_t> bytes =
        PngCodec::Encode(image, true, -1, {{"Software", "Joyburrow"}, {"Comment", "a castle"}});
    EXPECT_EQ(PngCodec::ReadText(bytes, "Software"), "Joyburrow");
    EXPECT_EQ(PngCodec::ReadText(bytes, "Comment"), "a castle");
    EXPECT_EQ(PngCodec::ReadText(bytes, "Author"), "");
    EXPECT_EQ(PngCodec::ReadText(PngCodec::Encode(image), "Software"), "");
    EXPECT_EQ(PngCodec::ReadText(std::vector<uint8_t>(40, 7), "Software"), "");
    EXPECT_EQ(PngCodec::Decode(bytes), image);
    LogCapture log;
    EXPECT_TRUE(PngCodec::Encode(image, true, -1, {{std::string(80, 'k'), "x"}}).empty());
    EXPECT_TRUE(PngCodec::Encode(image, true, -1, {{"", "x"}}).empty());
}

TEST(PngCodec, FilesRoundTripAndMissingFilesAreReported) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("png_codec_test_" + std::to_string(::getpid()));
    const Image img = RandomImage(5, 4, false);
    ASSERT_TRUE(PngCodec::EncodeFile(img, dir / "a.png"));
    auto back = PngCodec::DecodeFile(dir / "a.png");
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == img);
    LogCapture log;
    EXPECT_FALSE(PngCodec::DecodeFile(dir / "missing.png"));
    EXPECT_TRUE(log.Contains("PNG: could not read file (" + (dir / "missing.png").string() + ")"));
    std::filesystem::remove_all(dir);
}

}  // namespace
