// The debug log: short fixed lines, one per call, to standard error and to a log file.
// Tests capture the lines to assert on them. Nothing in the game reads the log back.
#pragma once

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace brasvel {

class Logger {
  public:
    Logger() = default;
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void Write(std::string_view line);

    // Writes "prefix" followed by the value's default text form.
    template <class T>
    void Write(std::string_view prefix, const T& value) {
        std::ostringstream out;
        out << prefix << value;
        Write(out.str());
    }

    void SetEchoToStderr(bool on) { echo_ = on; }
    bool OpenFile(const std::filesystem::path& path);  // appends; false when it cannot open

    // Every line written from now on is kept in memory (tests).
    void StartCapture() { capturing_ = true; }
    const std::vector<std::string>& Captured() const { return captured_; }
    bool Contains(std::string_view line) const;
    int Count(std::string_view line) const;
    void ClearCaptured() { captured_.clear(); }

  private:
    bool echo_ = true;
    bool capturing_ = false;
    std::FILE* file_ = nullptr;
    std::vector<std::string> captured_;
};

}  // namespace brasvel
