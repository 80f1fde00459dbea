// The replay parser on any text: no crash, and a replay it accepts is written back by the
// recorder's format and parses to the very same events.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/io/Replay.h"

using namespace brasvel;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::DefaultMaxLen(argc, argv, kMaxReplayBytes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ReplayParseResult first = ParseReplay(text);
    if (!first.ok) return 0;
    const ReplayParseResult again = ParseReplay(FormatReplay(first.replay));
    fuzz::Check(again.ok, "a formatted replay does not parse");
    fuzz::Check(again.replay.screenWidth == first.replay.screenWidth &&
                    again.replay.screenHeight == first.replay.screenHeight,
                "screen changed");
    fuzz::Check(again.replay.events == first.replay.events, "events changed");
    for (const ReplayEvent& e : first.replay.events) {
        const auto at = first.replay.EventsAt(e.frame);
        fuzz::Check(!at.empty() && at.front().frame == e.frame, "EventsAt misses a frame");
    }
    return 0;
}
