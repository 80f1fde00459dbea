// The game-analytics SDK: one initialisation request, which the SDK accepts again and again.
#pragma once

namespace brasvel {

class Analytics {
  public:
    virtual ~Analytics() = default;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
};

}  // namespace brasvel
