// Writes mono 16-bit PCM WAV files by hand (RIFF header plus samples, little
// endian), so the sounds need no audio library to be produced.
#pragma once

#include <filesystem>
#include <vector>

namespace brasvel {

class WavWriter {
  public:
    // Samples in -1..1 are clipped and rounded to 16 bits. Returns false on I/O failure.
    static bool write(const std::filesystem::path& path, const std::vector<float>& samples,
                      int sampleRate);
};

}  // namespace brasvel
