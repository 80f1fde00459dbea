#include "level/BestReplays.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <vector>

#include "level/StarsFile.h"
#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/scene/World.h"

namespace brasvel {

namespace {

constexpr std::string_view kHeaderStart = "# kept: ";

std::string NumberText(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string Name(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "best_level%02d.txt", level);
    return name;
}

}  // namespace

std::filesystem::path BestReplays::PathFor(const std::filesystem::path& dataDir, int level) {
    return dataDir / Name(level);
}

bool BestReplays::Exists(const std::filesystem::path& dataDir, int level) {
    std::error_code ec;
    return !dataDir.empty() && std::filesystem::is_regular_file(PathFor(dataDir, level), ec);
}

std::string BestReplays::Format(const Kept& kept) {
    return std::string(kHeaderStart) + std::to_string(kept.stars) + " stars, " +
           NumberText(kept.ink) + " ink\n" + FormatReplay(kept.tape);
}

std::optional<BestReplays::Kept> BestReplays::Parse(std::string_view text, std::string& error) {
    const size_t eol = text.find('\n');
    const std::string_view header = text.substr(0, eol);
    Kept kept;
    // "# kept: <stars> stars, <ink> ink"
    bool ok = header.starts_with(kHeaderStart);
    std::string_view rest = ok ? header.substr(kHeaderStart.size()) : std::string_view{};
    auto number = [&rest, &ok](auto& out, std::string_view after) {
        if (!ok) return;
        auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), out);
        const std::string_view tail(end, size_t(rest.data() + rest.size() - end));
        ok = ec == std::errc() && tail.starts_with(after);
        if (ok) rest = tail.substr(after.size());
    };
    number(kept.stars, " stars, ");
    number(kept.ink, " ink");
    if (!ok || !rest.empty() || kept.stars < 0 || kept.stars > StarsFile::kMaxStarsPerLevel ||
        !std::isfinite(kept.ink) || kept.ink < 0) {
        error = "line 1: expected \"# kept: <stars> stars, <ink> ink\"";
        return std::nullopt;
    }
    ReplayParseResult r = ParseReplay(text);
    if (!r.ok) {
        error = "line " + std::to_string(r.errorLine) + ": " + r.error;
        return std::nullopt;
    }
    kept.tape = std::move(r.replay);
    return kept;
}

bool BestReplays::Beats(int stars, float ink, const Kept& kept) {
    return stars > kept.stars || (stars == kept.stars && ink < kept.ink);
}

std::optional<BestReplays::Kept> BestReplays::Read(World& world, int level) {
    const std::filesystem::path path = PathFor(world.DataDir(), level);
    std::error_code ec;
    const std::optional<std::string> text = ReadWholeFile(path, &ec, kMaxBytes);
    std::string error;
    if (!text) {
        if (ec == std::errc::no_such_file_or_directory) return std::nullopt;
        error = ec == std::errc::file_too_large
                    ? "larger than " + std::to_string(kMaxBytes) + " bytes"
                    : ec.message();
    }
    std::optional<Kept> kept = text ? Parse(*text, error) : std::nullopt;
    if (kept) return kept;
    std::string aside;
    if (world.ClaimDataFolder()) {
        std::string moveError;
        if (const auto moved = MoveAside(path, ".corrupt-", &moveError))
            aside = "; kept aside as " + moved->filename().string();
    }
    world.Log().Warn("Replay of level " + std::to_string(level) + " refused (" +
                     path.filename().string() + ", " + error + ")" + aside);
    return std::nullopt;
}

bool BestReplays::Offer(World& world, int level, int stars, float ink, const Replay& tape) {
    const std::string prefix = "Replay of level " + std::to_string(level);
    if (const std::optional<Kept> old = Read(world, level); old && !Beats(stars, ink, *old)) {
        world.Log().Write(prefix + " not kept: the kept one won " + std::to_string(old->stars) +
                          " stars with " + NumberText(old->ink) + " ink");
        return false;
    }
    const std::string text = Format({tape, stars, ink});
    if (text.size() > kMaxBytes) {
        world.Log().Warn(prefix + " not kept: the attempt is longer than a kept replay holds (" +
                         std::to_string(kMaxBytes) + " bytes)");
        return false;
    }
    if (!world.ClaimDataFolder()) {
        world.Log().Warn(prefix + " not kept: the data folder is in use by another copy");
        return false;
    }
    std::string error;
    if (!WriteFileAtomically(PathFor(world.DataDir(), level), text, &error)) {
        world.Log().Warn(prefix + " not kept: " + error);
        return false;
    }
    world.Log().Write(prefix + " kept: " + std::to_string(stars) + " stars, " + NumberText(ink) +
                      " ink");
    return true;
}

}  // namespace brasvel
