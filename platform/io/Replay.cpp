#include "platform/io/Replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "platform/io/AtomicFile.h"

namespace brasvel {

namespace {

constexpr int kMaxScreenSide = 100000;

std::string_view Trim(std::string_view s) {
    const char* space = " \t\r\f\v";
    size_t b = s.find_first_not_of(space);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(space);
    return s.substr(b, e - b + 1);
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

bool ToInt(std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool ToFloat(std::string_view s, float& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

const char* PhaseName(PointerPhase phase) {
    switch (phase) {
        case PointerPhase::Down:
            return "down";
        case PointerPhase::Held:
            return "held";
        case PointerPhase::Up:
            return "up";
    }
    return "held";
}

std::string FloatText(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

std::span<const ReplayEvent> Replay::EventsAt(int frame) const {
    auto lower = std::lower_bound(events.begin(), events.end(), frame,
                                  [](const ReplayEvent& e, int f) { return e.frame < f; });
    auto upper = std::upper_bound(lower, events.end(), frame,
                                  [](int f, const ReplayEvent& e) { return f < e.frame; });
    return {events.data() + (lower - events.begin()), static_cast<size_t>(upper - lower)};
}

float Replay::FrameTimeAt(int frame) const {
    auto it = std::lower_bound(frameTimes.begin(), frameTimes.end(), frame,
                               [](const ReplayFrameTime& t, int f) { return t.frame < f; });
    return it != frameTimes.end() && it->frame == frame ? it->seconds : kReplayFrameTime;
}

int Replay::LastFrame() const {
    const int lastEvent = events.empty() ? -1 : events.back().frame;
    const int lastTime = frameTimes.empty() ? -1 : frameTimes.back().frame;
    return std::max(lastEvent, lastTime);
}

ReplayParseResult ParseReplay(std::string_view text) {
    ReplayParseResult result;
    auto fail = [&result](int line, std::string error) {
        result.ok = false;
        result.errorLine = line;
        result.error = std::move(error);
        result.replay = {};
        return result;
    };
    bool haveScreen = false;
    bool down = false;
    int line = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++line;
        std::string_view content = Trim(raw.substr(0, raw.find('#')));
        if (content.empty()) continue;
        std::vector<std::string_view> w = Words(content);

        if (w[0] == "screen") {
            if (haveScreen) return fail(line, "a second screen line");
            int width = 0, height = 0;
            if (w.size() != 3 || !ToInt(w[1], width) || !ToInt(w[2], height))
                return fail(line, "expected: screen <width> <height>");
            if (width <= 0 || height <= 0 || width > kMaxScreenSide || height > kMaxScreenSide)
                return fail(line, "screen size out of range");
            result.replay.screenWidth = width;
            result.replay.screenHeight = height;
            haveScreen = true;
            continue;
        }
        if (!haveScreen) return fail(line, "the screen line must come first");
        const bool backKey = w.size() == 2 && w[1] == "back";
        const bool frameTime = w.size() == 3 && w[1] == "time";
        if (w.size() != 4 && !backKey && !frameTime)
            return fail(line,
                        "expected: <frame> down|held|up <x> <y>, <frame> back or <frame> time "
                        "<seconds>");
        ReplayEvent event;
        if (!ToInt(w[0], event.frame) || event.frame < 0)
            return fail(line, "frame is not a whole number of 0 or more");
        if (event.frame < result.replay.LastFrame()) return fail(line, "frame goes backwards");
        if (frameTime) {
            std::vector<ReplayFrameTime>& times = result.replay.frameTimes;
            float seconds = 0;
            if (!ToFloat(w[2], seconds) || seconds <= 0 || seconds > kMaxReplayFrameSeconds)
                return fail(line, "frame time is not a number of seconds above 0 and at most " +
                                      FloatText(kMaxReplayFrameSeconds));
            if (!times.empty() && times.back().frame == event.frame)
                return fail(line, "a second time line for one frame");
            times.push_back({event.frame, seconds});
            continue;
        }
        if (backKey) {
            event.backKey = true;
            result.replay.events.push_back(event);
            continue;
        }
        if (w[1] == "down") {
            event.sample.phase = PointerPhase::Down;
        } else if (w[1] == "held") {
            event.sample.phase = PointerPhase::Held;
        } else if (w[1] == "up") {
            event.sample.phase = PointerPhase::Up;
        } else {
            return fail(line, "phase is not down, held or up");
        }
        if (!ToFloat(w[2], event.sample.position.x) || !ToFloat(w[3], event.sample.position.y))
            return fail(line, "position is not two finite numbers");
        switch (event.sample.phase) {
            case PointerPhase::Down:
                if (down) return fail(line, "down while the pointer is already down");
                down = true;
                break;
            case PointerPhase::Held:
                if (!down) return fail(line, "held while the pointer is up");
                break;
            case PointerPhase::Up:
                if (!down) return fail(line, "up while the pointer is up");
                down = false;
                break;
        }
        result.replay.events.push_back(event);
    }
    if (!haveScreen) return fail(0, "no screen line");
    result.ok = true;
    return result;
}

ReplayParseResult LoadReplayFile(const std::filesystem::path& path) {
    // Only a regular file of bounded size: a FIFO or a device would hang or grow without end.
    std::error_code ec;
    const std::optional<std::string> text = ReadWholeFile(path, &ec, kMaxReplayBytes);
    if (!text) {
        ReplayParseResult r;
        if (ec == std::errc::file_too_large)
            r.error = "larger than " + std::to_string(kMaxReplayBytes) + " bytes: " + path.string();
        else if (ec == std::errc::invalid_argument)
            r.error = "not a regular file: " + path.string();
        else
            r.error = "cannot open " + path.string() + ": " + ec.message();
        return r;
    }
    return ParseReplay(*text);
}

std::string FormatReplay(const Replay& replay) {
    std::string out = "screen " + std::to_string(replay.screenWidth) + " " +
                      std::to_string(replay.screenHeight) + "\n";
    // Each frame's time line before its events, so frames never go backwards in the text.
    auto time = replay.frameTimes.begin();
    auto writeTimesUpTo = [&](int frame) {
        for (; time != replay.frameTimes.end() && time->frame <= frame; ++time)
            out += std::to_string(time->frame) + " time " + FloatText(time->seconds) + "\n";
    };
    for (const ReplayEvent& e : replay.events) {
        writeTimesUpTo(e.frame);
        if (e.backKey) {
            out += std::to_string(e.frame) + " back\n";
            continue;
        }
        out += std::to_string(e.frame) + " " + PhaseName(e.sample.phase) + " " +
               FloatText(e.sample.position.x) + " " + FloatText(e.sample.position.y) + "\n";
    }
    writeTimesUpTo(replay.LastFrame());
    return out;
}

}  // namespace brasvel
