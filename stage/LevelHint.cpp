#include "stage/LevelHint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/CoinBalance.h"
#include "economy/CollectCoins.h"
#include "frame/PrefKeys.h"
#include "frame/SavingNotice.h"
#include "frame/Toast.h"
#include "level/LevelManager.h"
#include "level/StoredSolution.h"
#include "platform/core/Log.h"
#include "platform/io/PreferencesStore.h"
#include "platform/io/Replay.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "stage/CameraSizeManager.h"

namespace brasvel {

namespace {

constexpr float kPulseSpeed = 6.0f;    // radians a second
constexpr float kPulseAmount = 0.12f;  // of the control's size
constexpr int kGuideSortingOrder = 450;
constexpr float kDotSize = 0.16f;
constexpr Color kDotColor{0.35f, 0.95f, 1, 0.7f};  // the ink's colour, lighter than a line
constexpr size_t kMaxDots = 2000;

}  // namespace

LevelHint::SharedFlags& LevelHint::Flags(World& world) {
    return world.Context().Get<SharedFlags>();
}

void LevelHint::OnFirstFrame() {
    World& world = GetWorld();
    _level = world.ActiveSceneIndex();
    SharedFlags& flags = Flags(world);
    // A reload of this level follows its last frame at once; anything else is a new visit.
    const uint64_t frame = Time().frame;
    if (flags.Level != _level || frame > flags.LastFrame + 2) {
        flags.Level = _level;
        flags.FailsInRow = 0;
        flags.Shown = false;
    }
    flags.LastFrame = frame;
    _levelManager = Ref<LevelManager>(world.FindComponent<LevelManager>());
    // A level the player has not opened yet (started directly) offers no way through it.
    const int opened = std::max(1, Prefs().GetInt(PrefKeys::MaxLevelReached, 0));
    if (_level > opened) {
        if (HintButton) HintButton->SetActive(false);
        return;
    }
    if (flags.Shown) ShowGuide();
}

void LevelHint::OnFrame() {
    World& world = GetWorld();
    SharedFlags& flags = Flags(world);
    flags.LastFrame = Time().frame;
    if (const LevelManager* level = _levelManager.Get()) {
        const bool over = level->HasLost() || level->HasWon();
        if (over && !_wasOver) flags.FailsInRow = level->HasWon() ? 0 : flags.FailsInRow + 1;
        _wasOver = over;
    }

    _pulsing = flags.FailsInRow >= kFailsBeforePulse && !flags.Shown;
    if (Entity* button = HintButton.Get()) {
        const float scale =
            _pulsing ? 1 + kPulseAmount * std::sin(float(Time().frame) / 60.0f * kPulseSpeed)
                     : 1.0f;
        button->SetLocalScale({scale, scale, 1});
    }
}

bool LevelHint::IsPaid() const {
    return Prefs().GetInt(PrefKeys::HintTaken(_level), 0) == 1;
}

int LevelHint::ChapterOf(int level) const {
    int first = 1;
    for (int start : ChapterFirstLevels)
        if (start <= level) first = start;
    return first;
}

bool LevelHint::FreeHintLeft() const {
    return Prefs().GetInt(PrefKeys::FreeHintUsed(ChapterOf(_level)), 0) == 0;
}

void LevelHint::TakeHint() {
    // Every press answers: a guide already on the screen is pointed out rather than ignored.
    if (Flags(GetWorld()).Shown) {
        Toast::Show(GetWorld(), "Follow the dotted line");
        return;
    }
    if (IsPaid()) {
        ShowGuide();
        return;
    }
    if (FreeHintLeft()) {
        // Free, but it is still kept: the level's hint stays taken in a later visit.
        Prefs().SetInt(PrefKeys::FreeHintUsed(ChapterOf(_level)), 1);
        Grant();
        Toast::Show(GetWorld(), "This chapter's free hint: follow the dotted line");
        return;
    }
    if (OfferPanel) OfferPanel->SetActive(true);
}

void LevelHint::PayWithCoins() {
    if (IsPaid()) {
        Grant();
        return;
    }
    if (!SavingNotice::AllowPurchase(GetWorld())) return;
    const int total = CoinBalance::Read(Prefs());
    if (Price < 0 || total < Price) {
        Toast::Show(GetWorld(), "Not enough coins for a hint");
        return;
    }
    // Both writes in one frame: the host saves them together.
    CoinBalance::Write(Prefs(), total - Price);
    // The win panel counts the coins the level gave, not the hint bought in it.
    CollectCoins::Flags(GetWorld()).CoinsSpentInCurrentLevel += Price;
    Grant();
}

void LevelHint::PayWithVideo() {
    if (IsPaid()) {
        Grant();
        return;
    }
    if (!SavingNotice::AllowPurchase(GetWorld())) return;
    brasvel::AdManager* ads = AdManager.Get();
    if (!ads) {
        Log().Warn("Hint: no ad manager");
        return;
    }
    if (!brasvel::AdManager::Flags(GetWorld()).AdIsAvailable) {
        ads->ShowNoAdsScreen();
        return;
    }
    // Only a video watched to its reward pays; one closed early or failed buys nothing.
    Ref<LevelHint> self(this);
    ads->WatchRewardedAd([self] {
        if (LevelHint* hint = self.Get()) hint->Grant();
    });
}

void LevelHint::CloseOffer() {
    if (OfferPanel) OfferPanel->SetActive(false);
}

void LevelHint::Grant() {
    Prefs().SetInt(PrefKeys::HintTaken(_level), 1);
    CloseOffer();
    ShowGuide();
}

std::vector<std::vector<Vec2>> LevelHint::SolutionStrokes() const {
    std::vector<std::vector<Vec2>> strokes;
    World& world = GetWorld();
    const Camera* camera = Camera::Main(world);
    if (!camera) return strokes;
    const ReplayParseResult parsed =
        LoadReplayFile(world.AssetsRoot() / StoredSolutionFile(_level));
    if (!parsed.ok) {
        Log().Warn("Hint: no stored solution for level " + std::to_string(_level) + " (" +
                   parsed.error + ")");
        return strokes;
    }
    // Where the recording screen's pixels land in the level, as its camera fitted that screen.
    const int w = parsed.replay.screenWidth > 0 ? parsed.replay.screenWidth : kRecordedWidth;
    const int h = parsed.replay.screenHeight > 0 ? parsed.replay.screenHeight : kRecordedHeight;
    float size = camera->OrthographicSize;
    if (const auto* fit = camera->GetEntity().Get<CameraSizeManager>()) {
        const float fitted = fit->SizeFor(w, h);
        if (fitted > 0) size = fitted;
    }
    const Camera2D view = camera->ViewOn(w, h, size);
    for (const ReplayEvent& e : parsed.replay.events) {
        const Vec2 p = view.ScreenToWorld(e.sample.position);
        if (e.sample.phase == PointerPhase::Down || strokes.empty()) strokes.emplace_back();
        if (e.sample.phase != PointerPhase::Up || !strokes.back().empty())
            strokes.back().push_back(p);
    }
    return strokes;
}

void LevelHint::ShowGuide() {
    World& world = GetWorld();
    Flags(world).Shown = true;
    _pulsing = false;
    if (!_guide.empty()) return;
    for (const auto& stroke : SolutionStrokes()) {
        // Dots at even steps along the stroke, so a slow and a fast part read alike.
        float carried = 0;
        for (size_t i = 0; i < stroke.size() && _guide.size() < kMaxDots; ++i) {
            if (i == 0) {
                _guide.push_back(stroke[0]);
                continue;
            }
            const Vec2 a = stroke[i - 1], b = stroke[i];
            const float length = (b - a).Length();
            float at = DotSpacing - carried;
            while (at <= length && _guide.size() < kMaxDots) {
                _guide.push_back(a + (b - a) * (at / length));
                at += DotSpacing;
            }
            carried = length - (at - DotSpacing);
        }
    }
    for (const Vec2& p : _guide) {
        EntityRef dot = world.CreateEntity("HintDot", GetEntity().Ref());
        SpriteRenderer& sprite = dot->Add<SpriteRenderer>();
        sprite.SetSprite(AssetPath{"sprites/ui_circle.png"});  // a solid disc: it reads at a glance
        sprite.Tint = kDotColor;
        sprite.Size = {kDotSize, kDotSize};
        sprite.SortingOrder = kGuideSortingOrder;
        dot->SetPosition(p);
    }
}

}  // namespace brasvel
