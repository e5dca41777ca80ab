/*
 * Reads and writes WebP files through libwebp, turning rows over on the way because WebP stores
 * the top row first and Image the bottom row. The decoding calls first go through OpenChecked,
 * which refuses broken or oversized files before any pixels are decoded; DecodeLast then takes a
 * short cut when the last frame alone is the picture, and otherwise plays all frames through
 * DecodeFrames. AnimationWriter holds back the newest frame: Add encodes the one before it, and
 * Finish encodes the held one whole and joins the two parts. Its first error sticks and makes
 * later Add and Finish calls fail.
 */
#include "engine/render/webp_codec.h"

#include <webp/decode.h>
#include <webp/demux.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <cstring>

#include "engine/core/log.h"

namespace engine {

namespace {

// Reports a refusal: into `whyNot` when the caller takes it, else to the log.
bool Refuse(std::string* whyNot, std::string_view name, const std::string& reason) {
    if (whyNot)
        *whyNot = reason;
    else
        Log::Error("WebP: " + reason + " (" + std::string(name) + ")");
    // False on every path, so a caller can report and return in one statement.
    return false;
}

// Rows of an RGBA buffer, top row first, into an image (bottom row first).
Image FromTopFirst(const uint8_t* rgba, int width, int height, size_t stride) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height);
    // The copy relies on Color32 being four bytes in R, G, B, A order. With height 3, source row 0
    // goes to image row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.Row(height - 1 - y), rgba + stride * y, static_cast<size_t>(width) * 4);
    return image;
}

std::vector<uint8_t> TopFirst(const Image& image) {
    const size_t stride = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> rows(stride * image.height);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(rows.data() + stride * y, image.Row(image.height - 1 - y), stride);
    return rows;
}

// These deleters let unique_ptr release the libwebp handles on every early return.
struct DemuxDeleter {
    void operator()(WebPDemuxer* d) const { WebPDemuxDelete(d); }
};
struct AnimDecoderDeleter {
    void operator()(WebPAnimDecoder* d) const { WebPAnimDecoderDelete(d); }
};
struct MuxDeleter {
    void operator()(WebPMux* m) const { WebPMuxDelete(m); }
};
using DemuxPtr = std::unique_ptr<WebPDemuxer, DemuxDeleter>;
using AnimDecoderPtr = std::unique_ptr<WebPAnimDecoder, AnimDecoderDeleter>;
using MuxPtr = std::unique_ptr<WebPMux, MuxDeleter>;

// A demuxer over the whole file, its canvas checked against the size limit.
DemuxPtr OpenChecked(std::span<const uint8_t> bytes, std::string_view name, std::string* whyNot) {
    if (bytes.empty()) {
        Refuse(whyNot, name, "corrupt or truncated data");
        return nullptr;
    }
    // WebPDemux keeps pointing into these bytes instead of copying them, so the caller's span must
    // outlive the returned demuxer.
    WebPData data{bytes.data(), bytes.size()};
    DemuxPtr demux(WebPDemux(&data));
    if (!demux) {
        Refuse(whyNot, name, "corrupt or truncated data");
        return nullptr;
    }
    const uint32_t w = WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH);
    const uint32_t h = WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT);
    if (w == 0 || h == 0 || WebPDemuxGetI(demux.get(), WEBP_FF_FRAME_COUNT) == 0) {
        Refuse(whyNot, name, "corrupt or truncated data");
        return nullptr;
    }
    // Compared as unsigned, before any cast to int, so a huge canvas cannot turn negative and slip
    // under the limit. Callers rely on this when they cast the sizes afterwards.
    if (w > static_cast<uint32_t>(WebpCodec::kMaxDimension) ||
        h > static_cast<uint32_t>(WebpCodec::kMaxDimension)) {
        Refuse(whyNot, name,
               "image too large (" + std::to_string(w) + " x " + std::to_string(h) + ", limit " +
                   std::to_string(WebpCodec::kMaxDimension) + ")");
        return nullptr;
    }
    return demux;
}

WebPConfig LosslessConfig() {
    WebPConfig config;
    // Fills in the defaults first; called after the lines below, it would wipe them out.
    WebPConfigInit(&config);
    config.lossless = 1;
    config.exact = 1;     // colour under transparent pixels stays as it was
    config.quality = 30;  // effort: small files without a slow search
    config.method = 2;
    return config;
}

bool Import(WebPPicture& picture, const Image& image) {
    if (!WebPPictureInit(&picture)) return false;
    // Selects the ARGB buffer, which lossless encoding works from; the import would otherwise
    // convert to YUV and lose colour.
    picture.use_argb = 1;
    picture.width = image.width;
    picture.height = image.height;
    const std::vector<uint8_t> rows = TopFirst(image);
    // The import copies the pixels into the picture, so `rows` may go at return. That copy belongs
    // to the picture, which the caller releases with WebPPictureFree.
    return WebPPictureImportRGBA(&picture, rows.data(), image.width * 4) != 0;
}

}  // namespace

std::optional<WebpCodec::Info> WebpCodec::Probe(std::span<const uint8_t> bytes,
                                                std::string* whyNot) {
    // Stands in when the caller wants no reason: with a null pointer Refuse would log, and probing
    // bytes that may not be WebP at all should stay quiet.
    std::string ignored;
    DemuxPtr demux = OpenChecked(bytes, "memory", whyNot ? whyNot : &ignored);
    if (!demux) return std::nullopt;
    Info info;
    info.width = static_cast<int>(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH));
    info.height = static_cast<int>(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT));
    info.frames = static_cast<int>(WebPDemuxGetI(demux.get(), WEBP_FF_FRAME_COUNT));
    info.animated = (WebPDemuxGetI(demux.get(), WEBP_FF_FORMAT_FLAGS) & ANIMATION_FLAG) != 0;
    return info;
}

std::optional<Image> WebpCodec::DecodeLast(std::span<const uint8_t> bytes, std::string_view name,
                                           std::string* whyNot) {
    DemuxPtr demux = OpenChecked(bytes, name, whyNot);
    if (!demux) return std::nullopt;
    const int w = static_cast<int>(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH));
    const int h = static_cast<int>(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT));
    // A last frame that covers the whole picture and replaces what was there is the picture:
    // one frame to decode (a still file, and the animations this codec writes).
    WebPIterator last;
    // Frame number 0 asks libwebp for the last frame; numbering otherwise starts at 1.
    if (WebPDemuxGetFrame(demux.get(), 0, &last)) {
        // Covering the canvas is not enough: a blended frame with transparency lets earlier frames
        // show through, so it counts only if it is not blended, has no alpha, or is the only
        // frame.
        const bool whole = last.x_offset == 0 && last.y_offset == 0 && last.width == w &&
                           last.height == h &&
                           (last.blend_method == WEBP_MUX_NO_BLEND || !last.has_alpha ||
                            WebPDemuxGetI(demux.get(), WEBP_FF_FRAME_COUNT) == 1);
        std::optional<Image> image;
        if (whole) {
            int fw = 0, fh = 0;
            // Decodes the frame's own bitstream, whose size is checked against the canvas because
            // FromTopFirst reads w x h pixels from the buffer. The buffer is libwebp's and goes
            // back through WebPFree.
            if (uint8_t* rgba = WebPDecodeRGBA(last.fragment.bytes, last.fragment.size, &fw, &fh)) {
                if (fw == w && fh == h)
                    image = FromTopFirst(rgba, w, h, static_cast<size_t>(w) * 4);
                WebPFree(rgba);
            }
        }
        WebPDemuxReleaseIterator(&last);
        // A whole frame that fails to decode is refused here; composing all the frames would need
        // the same broken data.
        if (whole) {
            if (!image) Refuse(whyNot, name, "corrupt or truncated data");
            return image;
        }
    }
    // Here the last frame depends on those before it, so every frame is composed and each
    // overwrites `result`. If a later frame is broken, the earlier ones kept so far are dropped
    // and nothing is returned.
    std::optional<Image> result;
    const bool ok = DecodeFrames(
        bytes,
        [&](const Image& frame, int) {
            result = frame;
            return true;
        },
        name, whyNot);
    if (!ok) return std::nullopt;
    return result;
}

bool WebpCodec::DecodeFrames(std::span<const uint8_t> bytes,
                             const std::function<bool(const Image&, int)>& frame,
                             std::string_view name, std::string* whyNot) {
    // Only the checks matter; this demuxer is released at once and the animation decoder opens the
    // bytes again.
    if (!OpenChecked(bytes, name, whyNot)) return false;
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) return Refuse(whyNot, name, "no decoder");
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    WebPData data{bytes.data(), bytes.size()};
    AnimDecoderPtr decoder(WebPAnimDecoderNew(&data, &options));
    if (!decoder) return Refuse(whyNot, name, "corrupt or truncated data");
    WebPAnimInfo info;
    if (!WebPAnimDecoderGetInfo(decoder.get(), &info))
        return Refuse(whyNot, name, "corrupt or truncated data");
    const int w = static_cast<int>(info.canvas_width), h = static_cast<int>(info.canvas_height);
    uint32_t handed = 0;
    int start = 0;
    // The decoder hands out full canvases, already composed, in a buffer it reuses for the next
    // frame, hence the copy by FromTopFirst. For frames lasting 100 and 50 ms, `end` is 100 then
    // 150, and the callback gets 0 then 100. A callback returning false stops the loop, which
    // still counts as success; a broken frame returns false even after earlier ones were handed
    // over.
    while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
        uint8_t* rgba = nullptr;
        int end = 0;
        if (!WebPAnimDecoderGetNext(decoder.get(), &rgba, &end))
            return Refuse(whyNot, name, "corrupt or truncated data");
        ++handed;
        // The decoder gives the time a frame ends at; each starts where the one before ended.
        if (!frame(FromTopFirst(rgba, w, h, static_cast<size_t>(w) * 4), start)) return true;
        start = end;
    }
    if (handed == 0) return Refuse(whyNot, name, "corrupt or truncated data");
    return true;
}

std::string WebpCodec::Xmp(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return {};
    WebPData data{bytes.data(), bytes.size()};
    DemuxPtr demux(WebPDemux(&data));
    if (!demux) return {};
    WebPChunkIterator chunk;
    std::string out;
    // Chunk names have four characters, so the trailing space is part of the name. The iterator
    // points into `bytes`, and the text is copied out before it is released.
    if (WebPDemuxGetChunk(demux.get(), "XMP ", 1, &chunk)) {
        out.assign(reinterpret_cast<const char*>(chunk.chunk.bytes), chunk.chunk.size);
        WebPDemuxReleaseChunkIterator(&chunk);
    }
    return out;
}

// The encoder has been given every accepted frame but the newest, which waits in `pending`.
struct WebpCodec::AnimationWriter::State {
    WebPAnimEncoder* encoder = nullptr;
    Image pending;  // the newest frame: it becomes the whole last frame at Finish
    int pendingStart = 0;
    ~State() {
        if (encoder) WebPAnimEncoderDelete(encoder);
    }
};

WebpCodec::AnimationWriter::AnimationWriter(int width, int height)
    : state(std::make_unique<State>()), width(width), height(height) {
    // A constructor cannot return failure, so it is left in `error`, which Add and Finish test
    // before they touch the encoder.
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) {
        error = "size out of range";
        return;
    }
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options)) {
        error = "no encoder";
        return;
    }
    options.anim_params.loop_count = 0;  // plays again and again
    options.anim_params.bgcolor = 0xffffffff;
    // Keeps the encoder to the lossless mode of LosslessConfig instead of letting it pick lossy
    // for some frames.
    options.allow_mixed = 0;
    state->encoder = WebPAnimEncoderNew(width, height, &options);
    if (!state->encoder) error = "no encoder";
}

// Defaulted here because unique_ptr needs the complete State to delete it.
WebpCodec::AnimationWriter::~AnimationWriter() = default;

bool WebpCodec::AnimationWriter::Add(const Image& frame, int startMs) {
    if (!error.empty()) return false;
    if (frame.width != width || frame.height != height) {
        error = "a frame of another size";
        return false;
    }
    // Equal times are refused too, since a frame lasts until the next one starts and would get no
    // duration.
    if (startMs <= lastStart) {
        error = "frame times must grow";
        return false;
    }
    // Runs one frame behind: after Add(A, 0) and Add(B, 100), Add(C, 250) encodes B at 100 and
    // leaves C pending.
    if (frames > 0) {
        // The frame before goes to the encoder as the rectangle that changed.
        WebPPicture picture;
        const WebPConfig config = LosslessConfig();
        const bool ok = Import(picture, state->pending) &&
                        WebPAnimEncoderAdd(state->encoder, &picture, state->pendingStart, &config);
        if (!ok) error = WebPAnimEncoderGetError(state->encoder);
        WebPPictureFree(&picture);
        if (!ok) {
            // The encoder has no message when the import failed before it was called, and an empty
            // `error` would read as no failure.
            if (error.empty()) error = "could not encode a frame";
            return false;
        }
    }
    state->pending = frame;
    state->pendingStart = startMs;
    lastStart = startMs;
    ++frames;
    return true;
}

std::vector<uint8_t> WebpCodec::AnimationWriter::Finish(int endMs, std::string_view xmp) {
    if (!error.empty()) return {};
    if (frames == 0) {
        error = "no frames";
        return {};
    }
    // Gives the last frame at least 1 ms: with a start of 250, an endMs of 250 or less becomes
    // 251.
    if (endMs <= state->pendingStart) endMs = state->pendingStart + 1;
    // The last frame, whole and lossless.
    WebPPicture picture;
    WebPMemoryWriter memory;
    WebPMemoryWriterInit(&memory);
    WebPConfig config = LosslessConfig();
    bool encoded = Import(picture, state->pending);
    if (encoded) {
        picture.writer = WebPMemoryWrite;
        picture.custom_ptr = &memory;
        encoded = WebPEncode(&config, &picture) != 0;
    }
    // The encoded bytes live in `memory`, not in the picture, so the picture can go on both paths.
    WebPPictureFree(&picture);
    if (!encoded) {
        WebPMemoryWriterClear(&memory);
        error = "could not encode the last frame";
        return {};
    }
    // Only borrows the buffer, so `memory` must not be cleared until the mux has taken its copy.
    WebPData last{memory.mem, memory.size};

    MuxPtr mux;
    // A single frame becomes a plain still file, in which endMs plays no part.
    if (frames == 1) {
        mux.reset(WebPMuxNew());
    } else {
        WebPData assembled;
        WebPDataInit(&assembled);
        // A null frame tells the encoder when its last frame ends. With starts 0, 100 and 250 it
        // holds two frames, and the 250 passed here makes the second last 150 ms.
        if (!WebPAnimEncoderAdd(state->encoder, nullptr, state->pendingStart, nullptr) ||
            !WebPAnimEncoderAssemble(state->encoder, &assembled)) {
            error = WebPAnimEncoderGetError(state->encoder);
            if (error.empty()) error = "could not assemble the animation";
            WebPDataClear(&assembled);
            WebPMemoryWriterClear(&memory);
            return {};
        }
        // The 1 makes the mux copy its input, which allows `assembled` to be cleared right after.
        // If this fails, `mux` is null and the error is set at the end.
        mux.reset(WebPMuxCreate(&assembled, 1));
        WebPDataClear(&assembled);
        // Two frames in all: the encoder writes its one frame as a still picture, which becomes
        // the first frame of the animation here.
        int animationFrames = 0;
        if (mux) WebPMuxNumChunks(mux.get(), WEBP_CHUNK_ANMF, &animationFrames);
        if (mux && animationFrames == 0) {
            WebPMuxFrameInfo still;
            const bool got = WebPMuxGetFrame(mux.get(), 1, &still) == WEBP_MUX_OK;
            // A still file cannot simply take a further animation frame, so its image moves to a
            // new mux as an ANMF frame. WebPMuxGetFrame allocated that bitstream, and it is
            // cleared below whether or not the push worked.
            mux.reset(got ? WebPMuxNew() : nullptr);
            if (mux) {
                still.id = WEBP_CHUNK_ANMF;
                still.x_offset = still.y_offset = 0;
                still.duration = state->pendingStart;
                still.dispose_method = WEBP_MUX_DISPOSE_NONE;
                still.blend_method = WEBP_MUX_NO_BLEND;
                if (WebPMuxPushFrame(mux.get(), &still, 1) != WEBP_MUX_OK) mux.reset();
            }
            if (got) WebPDataClear(&still.bitstream);
        }
    }
    bool ok = mux != nullptr;
    if (ok && frames > 1) {
        // Zeroed, so the offsets are 0. Together with no blending and the full canvas size, this
        // is what lets DecodeLast decode this frame alone.
        WebPMuxFrameInfo frame{};
        frame.bitstream = last;
        frame.id = WEBP_CHUNK_ANMF;
        frame.duration = endMs - state->pendingStart;
        frame.dispose_method = WEBP_MUX_DISPOSE_NONE;
        frame.blend_method = WEBP_MUX_NO_BLEND;
        // Same background and endless loop as in the constructor, set again because a mux started
        // afresh for two frames has neither.
        WebPMuxAnimParams params{0xffffffff, 0};
        ok = WebPMuxPushFrame(mux.get(), &frame, 1) == WEBP_MUX_OK &&
             WebPMuxSetAnimationParams(mux.get(), &params) == WEBP_MUX_OK &&
             WebPMuxSetCanvasSize(mux.get(), width, height) == WEBP_MUX_OK;
    } else if (ok) {
        ok = WebPMuxSetImage(mux.get(), &last, 1) == WEBP_MUX_OK;
    }
    // The mux made its own copy of the last frame, so the buffer is released here on success and
    // failure alike.
    WebPMemoryWriterClear(&memory);
    if (ok && !xmp.empty()) {
        WebPData meta{reinterpret_cast<const uint8_t*>(xmp.data()), xmp.size()};
        ok = WebPMuxSetChunk(mux.get(), "XMP ", &meta, 1) == WEBP_MUX_OK;
    }
    WebPData out;
    WebPDataInit(&out);
    // Everything above only collects chunks; this call checks that they fit together and writes
    // the file.
    if (ok) ok = WebPMuxAssemble(mux.get(), &out) == WEBP_MUX_OK;
    if (!ok) {
        WebPDataClear(&out);
        error = "could not assemble the animation";
        return {};
    }
    // Copied into a vector because the assembled buffer belongs to libwebp and has to be released
    // by WebPDataClear.
    std::vector<uint8_t> bytes(out.bytes, out.bytes + out.size);
    WebPDataClear(&out);
    return bytes;
}

}  // namespace engine
