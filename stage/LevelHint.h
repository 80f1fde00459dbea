// The level's hint: a control that, once taken, lays the level's stored solution stroke over the
// level as a faint dotted guide for the rest of the visit (restarts and deaths included); the
// player still draws it. The control pulses after the second failed attempt in a row. The first
// hint of each chapter is free; a later one costs coins or a rewarded video, and once paid a
// level's hint stays paid. Hidden on the win panel and in a level the player has not opened.
#pragma once

#include <cstdint>
#include <vector>

#include "level/LevelManager.h"
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "services/AdManager.h"

namespace brasvel {

class World;

class LevelHint : public Behaviour {
  public:
    // What lasts across the reloads of one visit of a level.
    struct SharedFlags {
        int Level = -1;          // the level of the visit
        int FailsInRow = 0;      // deaths since the visit began or the last win
        bool Shown = false;      // the guide is up for this visit
        uint64_t LastFrame = 0;  // the last frame a hint ran in, to tell a reload from a new visit
    };
    static SharedFlags& Flags(World& world);

    EntityRef HintButton;  // the control; pulses once the player seems stuck
    EntityRef OfferPanel;  // the coins-or-video choice for a hint not paid yet
    Ref<brasvel::AdManager> AdManager;
    int Price = 50;                       // coins for a paid hint
    std::vector<int> ChapterFirstLevels;  // the first level of each chapter, ascending
    float DotSpacing = 0.4f;              // world units between two dots of the guide

    static void Describe(ClassTable<LevelHint>& t) {
        t.Field<&LevelHint::HintButton>()
            .Field<&LevelHint::OfferPanel>()
            .Field<&LevelHint::AdManager>()
            .Field<&LevelHint::Price>()
            .Field<&LevelHint::ChapterFirstLevels>()
            .Field<&LevelHint::DotSpacing>()
            .Method<&LevelHint::TakeHint>()
            .Method<&LevelHint::PayWithCoins>()
            .Method<&LevelHint::PayWithVideo>()
            .Method<&LevelHint::CloseOffer>();
    }

    static constexpr int kFailsBeforePulse = 2;
    // The screen the stored solutions were recorded on.
    static constexpr int kRecordedWidth = 1280, kRecordedHeight = 720;

    void OnFirstFrame() override;
    void OnFrame() override;

    // The hint control: shows the guide at once when the hint is free or paid, else the offer.
    void TakeHint();
    void PayWithCoins();
    void PayWithVideo();
    void CloseOffer();

    // Read-outs for tests.
    bool Pulsing() const { return _pulsing; }
    const std::vector<Vec2>& GuidePoints() const { return _guide; }
    // The stored solution's strokes in world units, as the camera places them now.
    std::vector<std::vector<Vec2>> SolutionStrokes() const;

  private:
    bool IsPaid() const;
    bool FreeHintLeft() const;
    int ChapterOf(int level) const;
    void Grant();
    void ShowGuide();

    Ref<LevelManager> _levelManager;  // whose attempts are counted
    int _level = 0;
    bool _pulsing = false;
    bool _wasOver = false;
    std::vector<Vec2> _guide;  // the dots' positions
};

}  // namespace brasvel
