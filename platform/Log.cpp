#include "platform/Log.h"

#include <algorithm>

namespace brasvel {

Logger::~Logger() {
    if (file_) std::fclose(file_);
}

void Logger::Write(std::string_view line) {
    if (echo_) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (file_) {
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }
    if (capturing_) captured_.emplace_back(line);
}

bool Logger::OpenFile(const std::filesystem::path& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "a");
    return file_ != nullptr;
}

bool Logger::Contains(std::string_view line) const {
    return Count(line) > 0;
}

int Logger::Count(std::string_view line) const {
    return static_cast<int>(std::count(captured_.begin(), captured_.end(), line));
}

}  // namespace brasvel
