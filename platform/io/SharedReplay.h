// A replay handed from one player to another: the scene it was played in and its input, as one
// line of text that fits a file or the fragment of a page's address. The text is the replay
// format (platform/io/Replay.h) after a "scene <name>" line, deflated (zlib, whose checksum
// tells a damaged copy from a good one) and written in base64url after a version tag:
//   1.eNpVjcsNwCAMQ++...
// What arrives this way comes from anyone: it is bounded before and after inflating, and a
// decoded replay is checked (its screen, its length in frames, each position) before it plays.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/Replay.h"

namespace brasvel {

struct SharedReplay {
    std::string scene;
    Replay replay;
};

struct SharedReplayResult {
    bool ok = false;
    SharedReplay shared;
    std::string error;  // why it was refused, for the player and the log
};

// A link's fragment must stay well within what browsers keep of an address (2 MB in Chromium);
// a replay as long as the watch limit below deflates to a small part of it.
constexpr size_t kMaxSharedReplayChars = 1024 * 1024;
// What the text may inflate to: room for the longest replay that may play, and no more, so a
// small crafted text cannot unpack into a flood of memory.
constexpr size_t kMaxSharedReplayInflated = 4 * 1024 * 1024;
// Ten minutes at 60 frames a second, the longest tape a scene plays (HostState::kMaxTapeFrames);
// a level takes one or two.
constexpr int kMaxSharedReplayFrames = 10 * 60 * 60;

std::string EncodeSharedReplay(const SharedReplay& shared);
// `text` may end in white space (a file saved with a newline).
SharedReplayResult DecodeSharedReplay(std::string_view text);
// The same from a file, bounded before it is read.
SharedReplayResult LoadSharedReplayFile(const std::filesystem::path& path);

// A shared replay the program was started to watch (--watch FILE, or a page's link): the host
// opens it before the first scene and puts it in the World's context, refused or not, and the
// game's first screen takes it (once) to start the watch or to say why it cannot.
struct ReplayToWatch {
    std::string file;
    SharedReplayResult opened;
    bool taken = false;
};

// The codec's two halves, for any bytes.
std::string Deflate(std::string_view bytes);
// Null when `bytes` is not a whole zlib stream or inflates to more than `maxBytes`.
std::optional<std::string> Inflate(std::string_view bytes, size_t maxBytes);
std::string Base64UrlEncode(std::string_view bytes);  // no padding
// Null on a character outside the alphabet or a length no encoding has.
std::optional<std::string> Base64UrlDecode(std::string_view text);

}  // namespace brasvel
