// A replay shared as a line of text: it comes back as it went, and anything damaged, oversized
// or not a replay is refused with a reason.
#include <gmock/gmock.h>

#include <functional>
#include <random>

#include "platform/io/SharedReplay.h"
#include "tests/TestSupport.h"
#include "tests/platform/io/FileDamage.h"

namespace brasvel::test {
namespace {

using ::testing::HasSubstr;

SharedReplay AStroke() {
    SharedReplay s;
    s.scene = "Level07";
    s.replay.screenWidth = 1280;
    s.replay.screenHeight = 720;
    s.replay.events.push_back({30, {PointerPhase::Down, {136.f, 273.6f}}});
    for (int f = 31; f < 90; ++f)
        s.replay.events.push_back({f, {PointerPhase::Held, {136.f + f * 3.3f, 273.6f + f}}});
    s.replay.events.push_back({90, {PointerPhase::Up, {433.1f, 363.6f}}});
    s.replay.events.push_back({400, {}, true});
    return s;
}

// What a hand could not make: the inner text, packed the way a genuine one is.
std::string Packed(const std::string& inner) {
    return "1." + Base64UrlEncode(Deflate(inner));
}

TEST(SharedReplayTest, ComesBackAsItWentAndFitsAnAddress) {
    const SharedReplay sent = AStroke();
    const std::string text = EncodeSharedReplay(sent);
    // Only the characters an address's fragment carries as they are.
    EXPECT_EQ(
        text.find_first_not_of("0123456789.ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_"),
        std::string::npos);
    EXPECT_LT(text.size(), FormatReplay(sent.replay).size() / 2) << "deflating saves little";
    for (const std::string& arrived : {text, text + "\n", text + " \r\n"}) {
        const SharedReplayResult r = DecodeSharedReplay(arrived);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.shared.scene, sent.scene);
        EXPECT_EQ(r.shared.replay.screenWidth, 1280);
        EXPECT_EQ(r.shared.replay.screenHeight, 720);
        EXPECT_EQ(r.shared.replay.events, sent.replay.events);
    }
}

TEST(SharedReplayTest, Base64UrlRoundTripsEveryLengthAndByte) {
    std::mt19937 random(7);
    for (size_t n = 0; n < 70; ++n) {
        std::string bytes(n, '\0');
        for (char& c : bytes) c = char(random());
        const std::string text = Base64UrlEncode(bytes);
        EXPECT_EQ(text.size(), (n * 4 + 2) / 3) << "no padding";
        EXPECT_EQ(Base64UrlDecode(text), bytes) << n;
    }
    EXPECT_EQ(Base64UrlEncode("\xfb\xff"), "-_8");
    for (const char* bad : {"A", "AAAAA", "AB=C", "AB+/", "AB C", "AB"})
        EXPECT_FALSE(Base64UrlDecode(bad)) << bad;
}

TEST(SharedReplayTest, InflatingStopsAtItsLimitAndAtACutStream) {
    const std::string big(1 << 20, 'x');
    const std::string packed = Deflate(big);
    EXPECT_LT(packed.size(), 5000u);
    EXPECT_EQ(Inflate(packed, big.size()), big);
    EXPECT_FALSE(Inflate(packed, big.size() - 1)) << "one byte over the limit";
    EXPECT_FALSE(Inflate(packed.substr(0, packed.size() - 1), big.size()));
    EXPECT_FALSE(Inflate(packed + "x", big.size())) << "bytes after the stream's end";
    EXPECT_FALSE(Inflate("", 10));
}

TEST(SharedReplayTest, DamagedForeignAndOversizedTextsAreRefusedWithAReason) {
    const std::string good = EncodeSharedReplay(AStroke());
    std::string flipped = good;
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
    std::string lastBitFlipped = good;  // lands in the checksum
    lastBitFlipped.back() = lastBitFlipped.back() == 'A' ? 'B' : 'A';
    const std::string inner = "scene Level07\n" + FormatReplay(AStroke().replay);
    std::string longReplay = "scene Level07\nscreen 1280 720\n0 down 1 1\n";
    longReplay += std::to_string(kMaxSharedReplayFrames + 1) + " up 1 1\n";
    std::string flood = inner;
    while (flood.size() <= kMaxSharedReplayInflated) flood += "# padding padding padding\n";

    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"empty", "", "not a shared replay"},
        {"a replay's plain text", inner, "not a shared replay"},
        {"a later format", "2." + good.substr(2), "newer version"},
        {"truncated", good.substr(0, good.size() - 6), "damaged"},
        {"cut in half", good.substr(0, good.size() / 2), "damaged"},
        {"a character changed", flipped, "damaged"},
        {"the last character changed", lastBitFlipped, "damaged"},
        {"a character outside the alphabet", good.substr(0, 10) + "+" + good.substr(11),
         "cut short or changed"},
        {"too long to be a link", "1." + std::string(kMaxSharedReplayChars, 'A'), "longer than"},
        {"inflates past its bound", Packed(flood), "more than 4 MiB unpacked"},
        {"no scene line", Packed(FormatReplay(AStroke().replay)), "no scene line"},
        {"a scene that is a path", Packed("scene ../../etc\n" + FormatReplay(AStroke().replay)),
         "not a name"},
        {"a malformed event", Packed("scene Level07\nscreen 1280 720\n5 sideways 1 2\n"),
         "line 3: phase is not down"},
        {"no screen", Packed("scene Level07\n3 down 1 2\n"), "screen line must come first"},
        {"no input", Packed("scene Level07\nscreen 1280 720\n"), "no input"},
        {"too many frames", Packed(longReplay), "longer than"},
        {"a position far off the screen",
         Packed("scene Level07\nscreen 1280 720\n3 down 1 2\n4 held 1e9 2\n5 up 1 2\n"),
         "far off the screen at frame 4"},
    };
    for (const Case& c : cases) {
        const SharedReplayResult r = DecodeSharedReplay(c.text);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_THAT(r.error, HasSubstr(c.reason)) << c.what;
        EXPECT_TRUE(r.shared.replay.events.empty()) << c.what << ": nothing to play";
    }
}

TEST(SharedReplayTest, AFileIsBoundedBeforeItIsRead) {
    TempDir dir;
    const std::string good = EncodeSharedReplay(AStroke());
    dir.Write("good.replay", good + "\n");
    EXPECT_TRUE(LoadSharedReplayFile(dir / "good.replay").ok);

    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> damage;
        const char* reason;
    } cases[] = {
        {"missing", [](const std::filesystem::path& p) { std::filesystem::remove(p); },
         "cannot be opened"},
        {"a FIFO", [](const std::filesystem::path& p) { ReplaceByFifo(p); }, "not a regular file"},
        {"an endless device", [](const std::filesystem::path& p) { ReplaceByEndlessDevice(p); },
         "not a regular file"},
        {"grown past any limit", [](const std::filesystem::path& p) { GrowTo3GiB(p); },
         "larger than"},
    };
    for (const Case& c : cases) {
        dir.Write("bad.replay", good);
        c.damage(dir / "bad.replay");
        const SharedReplayResult r = LoadSharedReplayFile(dir / "bad.replay");
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_THAT(r.error, HasSubstr(c.reason)) << c.what;
        std::filesystem::remove(dir / "bad.replay");
    }
}

}  // namespace
}  // namespace brasvel::test
