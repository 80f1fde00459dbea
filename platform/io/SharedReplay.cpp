#include "platform/io/SharedReplay.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

#include "platform/io/AtomicFile.h"

namespace brasvel {

namespace {

constexpr std::string_view kVersionTag = "1.";
constexpr std::string_view kSceneWord = "scene ";
constexpr size_t kMaxSceneName = 64;
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

SharedReplayResult Refused(std::string error) {
    SharedReplayResult r;
    r.error = std::move(error);
    return r;
}

bool IsSceneName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxSceneName &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
           });
}

// A pointer dragged out of the window is still reported, a little way past its edge; a position
// far beyond the screen is not from a hand.
bool OnOrNearScreen(const Replay& replay, const PointerSample& sample) {
    const float w = float(replay.screenWidth), h = float(replay.screenHeight);
    return sample.position.x >= -w && sample.position.x <= 2 * w && sample.position.y >= -h &&
           sample.position.y <= 2 * h;
}

// A version tag is digits and a dot; anything else is not a shared replay at all.
bool HasSomeVersionTag(std::string_view text) {
    const size_t dot = text.find('.');
    return dot != std::string_view::npos && dot > 0 && dot <= 4 &&
           std::all_of(text.begin(), text.begin() + dot,
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

std::string Deflate(std::string_view bytes) {
    uLongf size = compressBound(uLong(bytes.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(bytes.data()), uLong(bytes.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};  // only on a lack of memory, which the string above would have thrown on
    out.resize(size);
    return out;
}

std::optional<std::string> Inflate(std::string_view bytes, size_t maxBytes) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = uInt(bytes.size());
    std::string out;
    std::array<char, 16384> chunk;
    int status = Z_OK;
    // Inflated a chunk at a time, so the limit holds however far the stream claims to go.
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk.data());
        z.avail_out = uInt(chunk.size());
        status = inflate(&z, Z_NO_FLUSH);
        const size_t produced = chunk.size() - z.avail_out;
        if (out.size() + produced > maxBytes)
            status = Z_BUF_ERROR;
        else
            out.append(chunk.data(), produced);
        if (status == Z_OK && produced == 0 && z.avail_in == 0) status = Z_BUF_ERROR;  // cut short
    }
    const bool whole = status == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) return std::nullopt;
    return out;
}

std::string Base64UrlEncode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = unsigned(static_cast<unsigned char>(bytes[i])) << 16 |
                           unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                           unsigned(static_cast<unsigned char>(bytes[i + 2]));
        for (int shift : {18, 12, 6, 0}) out += kAlphabet[(v >> shift) & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned v = unsigned(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) v |= unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        if (rest == 2) out += kAlphabet[(v >> 6) & 63];
    }
    return out;
}

std::optional<std::string> Base64UrlDecode(std::string_view text) {
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    unsigned v = 0;
    int bits = 0;
    for (char c : text) {
        const size_t digit = kAlphabet.find(c);
        if (digit == std::string_view::npos) return std::nullopt;
        v = (v << 6 | unsigned(digit)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((v >> bits) & 0xFF);
        }
    }
    // The last character's unused bits are zero in every encoding: one that differs there is a
    // damaged copy, though it would decode to the same bytes.
    if ((v & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

std::string EncodeSharedReplay(const SharedReplay& shared) {
    const std::string text =
        std::string(kSceneWord) + shared.scene + "\n" + FormatReplay(shared.replay);
    return std::string(kVersionTag) + Base64UrlEncode(Deflate(text));
}

SharedReplayResult DecodeSharedReplay(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (text.size() > kMaxSharedReplayChars)
        return Refused("longer than " + std::to_string(kMaxSharedReplayChars) + " characters");
    if (text.substr(0, kVersionTag.size()) != kVersionTag)
        return Refused(HasSomeVersionTag(text) ? "made by a newer version of the game"
                                               : "not a shared replay");
    const std::optional<std::string> packed = Base64UrlDecode(text.substr(kVersionTag.size()));
    if (!packed) return Refused("damaged: cut short or changed");
    const std::optional<std::string> plain = Inflate(*packed, kMaxSharedReplayInflated);
    if (!plain)
        return Refused("damaged, or more than " +
                       std::to_string(kMaxSharedReplayInflated / (1024 * 1024)) + " MiB unpacked");

    const std::string_view body = *plain;
    const size_t newline = body.find('\n');
    if (body.substr(0, kSceneWord.size()) != kSceneWord || newline == std::string_view::npos)
        return Refused("no scene line");
    SharedReplayResult r;
    r.shared.scene = std::string(body.substr(kSceneWord.size(), newline - kSceneWord.size()));
    if (!IsSceneName(r.shared.scene)) return Refused("the scene's name is not a name");
    ReplayParseResult parsed = ParseReplay(body.substr(newline + 1));
    if (!parsed.ok)
        return Refused("line " + std::to_string(parsed.errorLine + 1) + ": " + parsed.error);
    r.shared.replay = std::move(parsed.replay);
    if (r.shared.replay.events.empty()) return Refused("no input in it");
    if (r.shared.replay.LastFrame() > kMaxSharedReplayFrames)
        return Refused("longer than " + std::to_string(kMaxSharedReplayFrames) + " frames");
    for (const ReplayEvent& e : r.shared.replay.events)
        if (!e.backKey && !OnOrNearScreen(r.shared.replay, e.sample))
            return Refused("a position far off the screen at frame " + std::to_string(e.frame));
    r.ok = true;
    return r;
}

SharedReplayResult LoadSharedReplayFile(const std::filesystem::path& path) {
    std::error_code ec;
    // A few bytes over the limit for the line's end and white space; ReadWholeFile refuses a
    // FIFO or a device before reading.
    const std::optional<std::string> text = ReadWholeFile(path, &ec, kMaxSharedReplayChars + 64);
    if (!text) {
        if (ec == std::errc::file_too_large)
            return Refused("larger than " + std::to_string(kMaxSharedReplayChars) + " bytes");
        if (ec == std::errc::invalid_argument) return Refused("not a regular file");
        return Refused("cannot be opened: " + ec.message());
    }
    return DecodeSharedReplay(*text);
}

}  // namespace brasvel
