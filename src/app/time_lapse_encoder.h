#pragma once
// The time-lapse's animated WebP, made on the engine's workers while the page plays: each frame
// handed in is encoded by a job of its own, one at a time in order (the next frame's job goes to
// the back of the pool's queue, so saves and thumbnails come in between), and the picture is
// put together by one last job after Finish. Add does not wait unless told to: a frame that
// finds the queue full is dropped (the one before simply lasts longer). Letting the encoder go
// never waits: the frames not encoded yet are dropped and the frame being encoded is the last.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/image.h"

class TimeLapseEncoder {
  public:
    static constexpr size_t kQueued = 6;  // frames waiting for the encoder at most

    TimeLapseEncoder(int width, int height);
    ~TimeLapseEncoder();
    TimeLapseEncoder(const TimeLapseEncoder&) = delete;
    TimeLapseEncoder& operator=(const TimeLapseEncoder&) = delete;

    bool Add(engine::Image frame, int startMs, bool wait = false);
    // No more frames: the last shows until endMs. The bytes are ready once Done().
    void Finish(int endMs);
    bool Done() const;
    // Once Done(): the animated WebP (empty when it could not be made or had no frame).
    const std::vector<uint8_t>& Bytes() const;
    int Frames() const;

  private:
    struct Shared;  // with the jobs
    std::shared_ptr<Shared> shared;
};
