// ALSA's library prints its own errors straight to standard error (nine lines when a machine has
// no sound card), whichever program loaded it. Installing its error handler before SDL opens
// the sound device keeps the terminal for what the game itself says: one plain line that sound
// is off. The library is looked up at run time, as SDL itself loads it, so the game needs no
// ALSA package to build and runs the same where ALSA is missing.
#pragma once

namespace brasvel {

class AlsaErrorHandler {
  public:
    // Sends ALSA's error lines nowhere from now on. Does nothing where ALSA is not installed.
    static void Silence();
};

}  // namespace brasvel
