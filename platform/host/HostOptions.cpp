#include "platform/host/HostOptions.h"

#include <charconv>

namespace brasvel {

namespace {
bool ParseLong(const std::string& s, long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

const char* HostOptions::Usage() {
    return "usage: brasvel [--headless] [--scene NAME|INDEX] [--frames N] [--replay FILE]\n"
           "               [--watch FILE] [--record FILE] [--data-dir DIR] [--log FILE]\n"
           "               [--screenshot FILE.png] [--assets DIR] [--fullscreen] [--size WxH]\n"
           "               [--verbose] [--help]\n"
           "\n"
           "  --headless          no window or sound, a fixed frame time of 1/60 s\n"
           "  --scene NAME|INDEX  the first scene (default: the first of the scene list)\n"
           "  --frames N          stop after N frames. Without it a headless run with a replay\n"
           "                      stops 10 s (600 frames) after the replay's last event; one\n"
           "                      without a replay runs until it is stopped\n"
           "  --replay FILE       drive the pointer and the back key from a replay file\n"
           "  --watch FILE        watch a replay another player exported, in its level, then\n"
           "                      go to the menu; progress stays as it was\n"
           "  --record FILE       write the pointer and the back key of this session as a replay\n"
           "                      file\n"
           "  --data-dir DIR      where progress and log.txt go (default: the per-user folder)\n"
           "  --log FILE          the debug log file (default: log.txt in the data folder)\n"
           "  --screenshot FILE   save the last frame as a PNG; exits non-zero if it cannot\n"
           "  --assets DIR        the assets folder (default: found beside the executable)\n"
           "  --fullscreen        start fullscreen (F11 toggles)\n"
           "  --size WxH          the window (or headless picture) size, default 1280x720\n"
           "  --verbose           every log line on the terminal too (default: only warnings\n"
           "                      and errors; the log file always holds every line)\n"
           "  --help, -h          print this and exit\n";
}

bool HostOptions::Parse(const std::vector<std::string>& args, HostOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--frames") {
            long n;
            if (!value(v)) return false;
            if (!ParseLong(v, n) || n < 0) {
                error = "--frames needs a whole number";
                return false;
            }
            o.frames = n;
        } else if (a == "--replay") {
            if (!value(o.replayFile)) return false;
        } else if (a == "--watch") {
            if (!value(o.watchFile)) return false;
        } else if (a == "--record") {
            if (!value(o.recordFile)) return false;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--log") {
            if (!value(o.logFile)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return false;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            long w, h;
            auto x = v.find('x');
            if (x == std::string::npos || !ParseLong(v.substr(0, x), w) ||
                !ParseLong(v.substr(x + 1), h) || w < 16 || h < 16 || w > 16384 || h > 16384) {
                error = "--size needs WxH";
                return false;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

}  // namespace brasvel
